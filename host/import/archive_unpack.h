#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace corvella {

// A folder of its own under the system's temporary folder, only its owner
// may enter (0700); it goes, with all it holds, when this does.
class TempFolder {
 public:
  // `prefix` starts the folder's name ("corvella-import-").
  static Result<TempFolder> make(std::string_view prefix);
  TempFolder(TempFolder&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
  TempFolder& operator=(TempFolder&&) = delete;
  TempFolder(const TempFolder&) = delete;
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }

 private:
  explicit TempFolder(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

// What an archive may unpack to before it is refused as a bomb: its bytes,
// its entries, and how many times its own size it may grow once it is past
// `ratioFrom` bytes (a small export may well be mostly repeated text).
struct UnpackLimits {
  std::uintmax_t maxBytes = 4ull * 1024 * 1024 * 1024;
  std::size_t maxEntries = 200'000;
  std::uintmax_t maxRatio = 100;
  std::uintmax_t ratioFrom = 100ull * 1024 * 1024;
};

// What archives unpacked so far made, counted against the limits as one.
struct Unpacked {
  std::uintmax_t bytes = 0;
  std::size_t entries = 0;
};

// The names of a zip's entries, the first `limit` of them; an error for a
// file that is not a zip.
Result<std::vector<std::string>> zipEntryNames(const std::filesystem::path& zip, std::size_t limit);

// Unpacks a zip into `into`, an empty folder. Only files and folders are
// made, and only inside it: an entry that is absolute, climbs out with "..",
// is a link or a device is refused by name, as is an archive past `limits`
// (with what `done` counts already, which it adds to). `progress` hears the
// archive's bytes read so far and its size; `cancelled` stops the unpacking
// between entries.
Result<void> unpackZip(const std::filesystem::path& zip, const std::filesystem::path& into,
                       const UnpackLimits& limits, Unpacked& done,
                       const std::function<void(std::size_t, std::size_t)>& progress = {},
                       const std::function<bool()>& cancelled = {});

}  // namespace corvella
