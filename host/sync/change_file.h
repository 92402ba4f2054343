#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"

namespace corvella {

// One local write transaction as it travels: a line of JSON naming the
// machine, its sequence number, the moment, the schema version and the
// changeset's length and SHA-256, then the changeset's bytes.
struct ChangeFile {
  std::string device;
  std::int64_t seq = 0;
  std::string at;  // host timestamp of the commit
  int schema = 0;
  bool base = false;  // every row the machine had when it began syncing, as inserts
  std::string changeset;
};

// A change file's header line fits in this many bytes.
inline constexpr std::size_t kChangeHeaderBytes = 4096;

std::string encodeChangeFile(const ChangeFile& file);
// Fails for anything but a whole, unaltered file: a bad header, a wrong
// length (cut short or run on) or a checksum that does not match.
Result<ChangeFile> decodeChangeFile(std::string_view bytes);

// Whether a change file begins what its machine had, from the start of the
// file alone (its header line): the rest need not be read.
bool startsABase(std::string_view head);

// "<seq>.changeset", the only names a reader takes: an engine's temporary
// files and conflict copies are named otherwise.
std::string changeFileName(std::int64_t seq);
std::optional<std::int64_t> changeFileSeq(std::string_view name);

// The SHA-256 of the bytes, in lower-case hex.
std::string sha256Hex(std::string_view bytes);

}  // namespace corvella
