/*
 * Unpacks zip archives through libarchive into a folder, treating names, types and sizes in the
 * archive as claims to be checked. unpackZip() takes one entry at a time: it refuses links and
 * special files, turns the name into a relative path, tests the declared size, makes the folders
 * and then streams the data while counting the real bytes. The caller's Unpacked totals carry over
 * between calls, so the entry and byte limits span several archives, while the ratio limit is per
 * archive. Failures come back as Result errors naming the zip; files already written stay in the
 * target folder.
 */
#include "import/archive_unpack.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "import/import_source.h"

namespace corvella {
namespace fs = std::filesystem;

namespace {

using Archive = std::unique_ptr<archive, decltype(&archive_read_free)>;

std::string shownOf(const fs::path& zip) {
  return zip.filename().string();
}

// Uses the largest unit that divides the size exactly, so nothing is rounded: 1.5 GB reads "1536
// MB" and 1500 reads "1500 bytes".
std::string sizeText(std::uintmax_t bytes) {
  constexpr std::uintmax_t kKb = 1024, kMb = kKb * 1024, kGb = kMb * 1024;
  if (bytes >= kGb && bytes % kGb == 0) return std::to_string(bytes / kGb) + " GB";
  if (bytes >= kMb && bytes % kMb == 0) return std::to_string(bytes / kMb) + " MB";
  if (bytes >= kKb && bytes % kKb == 0) return std::to_string(bytes / kKb) + " KB";
  return std::to_string(bytes) + " bytes";
}

Result<Archive> openZip(const fs::path& zip) {
  const std::string shown = shownOf(zip);
  std::error_code ec;
  // The error_code overload does not throw; a path that cannot be examined counts as no regular
  // file.
  if (!fs::is_regular_file(zip, ec))
    return Error{shown + ": not a .zip file, which is what Notion exports"};
  Archive a(archive_read_new(), &archive_read_free);
  if (!a) return Error{shown + ": out of memory"};
  archive_read_support_format_zip(a.get());
  if (archive_read_open_filename(a.get(), zip.c_str(), 64 * 1024) != ARCHIVE_OK)
    return Error{shown + ": not a zip archive (" + archive_error_string(a.get()) + ")"};
  return a;
}

std::string errorOf(archive* a) {
  const char* text = archive_error_string(a);
  return text ? text : "unknown error";
}

// The next entry; nothing at the end. A file whose first entry cannot be
// read is not a zip at all.
Result<archive_entry*> nextEntry(archive* a, const fs::path& zip, bool first) {
  // libarchive owns the entry and reuses it for the next header, so callers finish with one before
  // asking for another.
  archive_entry* entry = nullptr;
  const int status = archive_read_next_header(a, &entry);
  if (status == ARCHIVE_EOF) return static_cast<archive_entry*>(nullptr);
  // A warning still leaves a usable entry.
  if (status == ARCHIVE_OK || status == ARCHIVE_WARN) return entry;
  if (first) return Error{shownOf(zip) + ": not a zip archive (" + errorOf(a) + ")"};
  return Error{shownOf(zip) + ": damaged (" + errorOf(a) + ")"};
}

// Prefers the UTF-8 form and falls back to the raw bytes when libarchive cannot convert the name.
// An entry with neither gives an empty name, which placeOf() refuses.
std::string nameOf(archive_entry* entry) {
  if (const char* utf8 = archive_entry_pathname_utf8(entry)) return utf8;
  if (const char* raw = archive_entry_pathname(entry)) return raw;
  return {};
}

// The entry's path inside the folder, or why it is refused.
Result<fs::path> placeOf(const std::string& name) {
  if (name.empty()) return Error{"an entry without a name"};
  if (name.front() == '/') return Error{"an absolute path"};
  fs::path place;
  std::size_t at = 0;
  // Empty and "." parts are dropped, so "a/./b//c.md" becomes a/b/c.md. Any ".." is refused, even
  // in "a/../b", which would stay inside. With "a/" the last round sees an empty part at the very
  // end, hence the <=.
  while (at <= name.size()) {
    const auto end = std::min(name.find('/', at), name.size());
    const std::string part = name.substr(at, end - at);
    if (part == "..") return Error{"it points outside the export"};
    if (!part.empty() && part != ".") place /= part;
    at = end + 1;
  }
  // Names such as "./" have no part left and would otherwise stand for the target folder itself.
  if (place.empty()) return Error{"an entry without a name"};
  return place;
}

Result<void> refused(const fs::path& zip, const std::string& name, const std::string& why) {
  return Error{shownOf(zip) + ": refused the entry \"" + name + "\": " + why};
}

std::string errnoText() {
  return std::strerror(errno);
}

// Makes each missing folder of `place` under `into`; an existing one must be
// a real folder.
Result<void> makeFolders(const fs::path& into, const fs::path& place) {
  fs::path at = into;
  for (const auto& part : place) {
    at /= part;
    struct stat info {};
    // lstat does not follow links, so a symbolic link to a folder fails the test below instead of
    // leading the unpacking elsewhere. `into` itself must already exist, as only the folders below
    // it are made.
    if (::lstat(at.c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode))
        return Error{"\"" + at.lexically_relative(into).string() + "\" is a file as well"};
      continue;
    }
    if (errno != ENOENT || ::mkdir(at.c_str(), 0700) != 0) return Error{errnoText()};
  }
  return {};
}

struct Counts {
  std::uintmax_t bytes = 0;     // every archive's so far
  std::uintmax_t ownBytes = 0;  // this archive's
  // Size of the zip file on disk, the base of the ratio check and the total for progress.
  std::uintmax_t zipBytes = 0;
};

Result<void> withinLimits(const fs::path& zip, const Counts& counts, const UnpackLimits& limits) {
  if (counts.bytes > limits.maxBytes)
    return Error{shownOf(zip) + ": unpacks to more than " + sizeText(limits.maxBytes) +
                 ", more than an export this program reads"};
  // Dividing avoids the overflow a multiplication could have. With a maxRatio of 100 and a
  // 1000-byte zip, 100,099 bytes still pass (1000 after division) and 100,100 do not. Up to
  // ratioFrom the ratio is not looked at, so small archives that compress well get through.
  if (counts.ownBytes > limits.ratioFrom && counts.ownBytes / limits.maxRatio > counts.zipBytes)
    return Error{shownOf(zip) + ": unpacks to more than " + std::to_string(limits.maxRatio) +
                 " times its own size, which an export does not (a zip bomb?)"};
  return {};
}

Result<void> writeEntry(archive* a, archive_entry* entry, const fs::path& zip,
                        const std::string& name, const fs::path& file, Counts& counts,
                        const UnpackLimits& limits) {
  // O_EXCL fails on anything already at this path, a symbolic link included, so no existing file
  // is overwritten or written through.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == EEXIST) return refused(zip, name, "the archive holds it twice");
    return Error{shownOf(zip) + ": entry \"" + name + "\": " + errnoText()};
  }
  // Closes the descriptor on every way out, the early error returns included.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  std::string buffer(64 * 1024, '\0');
  while (true) {
    const la_ssize_t got = archive_read_data(a, buffer.data(), buffer.size());
    if (got == 0) {
      // The archive's time is the file's, which readers take as the note's.
      if (archive_entry_mtime_is_set(entry)) {
        // Set only after the last write, since each write would move the modification time to now.
        // UTIME_OMIT leaves the access time as it is.
        const timespec times[2] = {{0, UTIME_OMIT},
                                   {archive_entry_mtime(entry), archive_entry_mtime_nsec(entry)}};
        ::futimens(fd, times);
      }
      return {};
    }
    if (got < 0) return Error{shownOf(zip) + ": entry \"" + name + "\": " + errorOf(a)};
    // Counts what was really unpacked, whatever size the entry declared, and before writing, so
    // the chunk that crosses a limit does not reach the disk.
    counts.bytes += static_cast<std::uintmax_t>(got);
    counts.ownBytes += static_cast<std::uintmax_t>(got);
    CV_TRY(withinLimits(zip, counts, limits));
    // write may take only part: if 40,000 of 65,536 bytes went, the next round sends the other
    // 25,536.
    for (la_ssize_t written = 0; written < got;) {
      const ssize_t n =
          ::write(fd, buffer.data() + written, static_cast<std::size_t>(got - written));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return Error{shownOf(zip) + ": entry \"" + name + "\": " + errnoText()};
      written += n;
    }
  }
}

}  // namespace

Result<TempFolder> TempFolder::make(std::string_view prefix) {
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec) return Error{"no temporary folder: " + ec.message()};
  // mkdtemp replaces the six X's in place, so the pattern must be a writable string; afterwards it
  // holds the real path.
  std::string pattern = (base / (std::string(prefix) + "XXXXXX")).string();
  if (!::mkdtemp(pattern.data()))
    return Error{"cannot make a temporary folder in " + base.string() + ": " + errnoText()};
  return TempFolder(fs::path(pattern));
}

TempFolder::~TempFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path_, ec);
}

Result<std::vector<std::string>> zipEntryNames(const fs::path& zip, std::size_t limit) {
  CV_ASSIGN(a, openZip(zip));
  std::vector<std::string> names;
  while (names.size() < limit) {
    // An empty list marks the first entry, whose failure means that the file is no zip. Names are
    // returned as stored, without placeOf()'s checks, so they must not be used as paths to write
    // to.
    CV_ASSIGN(entry, nextEntry(a.get(), zip, names.empty()));
    if (!entry) break;
    names.push_back(nameOf(entry));
  }
  return names;
}

Result<void> unpackZip(const fs::path& zip, const fs::path& into, const UnpackLimits& limits,
                       Unpacked& done,
                       const std::function<void(std::size_t, std::size_t)>& progress,
                       const std::function<bool()>& cancelled) {
  CV_ASSIGN(a, openZip(zip));
  std::error_code ec;
  Counts counts;
  // Starts from the bytes of earlier archives, so maxBytes bounds them together; ownBytes starts
  // at 0 for the ratio.
  counts.bytes = done.bytes;
  counts.zipBytes = fs::file_size(zip, ec);
  for (bool first = true;; first = false) {
    // Asked only between entries, so a large file is finished before a cancellation takes effect.
    if (cancelled && cancelled()) return kImportCancelled;
    CV_ASSIGN(entry, nextEntry(a.get(), zip, first));
    if (!entry) break;
    if (++done.entries > limits.maxEntries)
      return Error{shownOf(zip) + ": holds more than " + std::to_string(limits.maxEntries) +
                   " entries, more than an export this program reads"};
    const std::string name = nameOf(entry);
    // Tested apart from the type, because libarchive keeps a hard link's target separately from
    // the file type.
    if (archive_entry_hardlink(entry)) return refused(zip, name, "a hard link");
    const auto type = archive_entry_filetype(entry);
    if (type == AE_IFLNK || archive_entry_symlink(entry))
      return refused(zip, name, "a symbolic link");
    if (type != AE_IFREG && type != AE_IFDIR)
      return refused(zip, name, "neither a file nor a folder");
    auto place = placeOf(name);
    if (!place) return refused(zip, name, place.error().message);
    if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > 0) {
      // Tries the declared size on a copy, so an entry that announces too much is refused before
      // anything is created for it, and the real counts are not charged twice. A missing or
      // understated size is caught while writing.
      Counts declared = counts;
      declared.bytes += static_cast<std::uintmax_t>(archive_entry_size(entry));
      declared.ownBytes += static_cast<std::uintmax_t>(archive_entry_size(entry));
      CV_TRY(withinLimits(zip, declared, limits));
    }
    // A folder entry "a/b/" needs a/b itself, a file "a/b.md" only a; a file at the top has an
    // empty parent and needs nothing made.
    const fs::path folders = type == AE_IFDIR ? *place : place->parent_path();
    if (auto made = makeFolders(into, folders); !made)
      return Error{shownOf(zip) + ": entry \"" + name + "\": " + made.error().message};
    if (type == AE_IFREG)
      CV_TRY(writeEntry(a.get(), entry, zip, name, into / *place, counts, limits));
    // Filter -1 counts the bytes consumed from the zip file itself, so progress is measured
    // against its size on disk, not the unpacked size.
    if (progress)
      progress(static_cast<std::size_t>(archive_filter_bytes(a.get(), -1)),
               static_cast<std::size_t>(counts.zipBytes));
  }
  // Written back only once the whole archive has succeeded, whereas done.entries grows with each
  // entry.
  done.bytes = counts.bytes;
  return {};
}

}  // namespace corvella
