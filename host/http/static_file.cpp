/*
 * Answers a request for one file on disk. serveFile opens the path once and takes size, date and
 * bytes from that descriptor, so replacing the path midway cannot mix two files. Preconditions are
 * settled first, then the range, and only then is content read: the leading bytes to choose a
 * type, and the body for GET alone.
 */
#include "http/static_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <optional>

#include "http/byte_range.h"
#include "http/content_type.h"
#include "http/http_date.h"
#include "core/result.h"

namespace corvella {
namespace {

// Owns the descriptor and closes it on every return path. Copying is deleted because two owners
// would close the same number twice.
class File {
 public:
  explicit File(const std::filesystem::path& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~File() {
    if (fd_ >= 0) ::close(fd_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Returns exactly length bytes or an error. pread may deliver less than asked, so the loop
// continues from where it stopped; it also leaves the file position alone, so reads do not depend
// on each other.
Result<std::string> readAt(int fd, std::uint64_t offset, std::uint64_t length) {
  std::string out(length, '\0');
  std::size_t done = 0;
  while (done < length) {
    const ssize_t n =
        ::pread(fd, out.data() + done, length - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    // Zero means the file ended early, for instance because it shrank after fstat. Returning out
    // then would pad the answer with null bytes.
    if (n <= 0) return Error{"read: file changed or unreadable"};
    done += static_cast<std::size_t>(n);
  }
  return out;
}

// A date that does not parse gives the same result as a missing header, so its condition is
// ignored.
std::optional<std::time_t> dateHeader(const HttpRequest& request, std::string_view name) {
  auto value = request.header(name);
  return value ? parseHttpDate(*value) : std::nullopt;
}

bool isStar(std::string_view v) {
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  return v == "*";
}

// The file carries no entity tag, so If-Match holds only for "*" and If-None-Match
// fails only for "*"; the date conditions apply when no tag condition is present.
std::optional<int> preconditionStatus(const HttpRequest& request, std::time_t modified) {
  if (auto match = request.header("If-Match")) {
    if (!isStar(*match)) return 412;
  } else if (auto since = dateHeader(request, "If-Unmodified-Since"); since && modified > *since) {
    return 412;
  }
  if (auto noneMatch = request.header("If-None-Match")) {
    // Equal dates count as unmodified in the branch below, so a client sending back the
    // Last-Modified it received gets 304.
    if (isStar(*noneMatch)) return 304;
  } else if (auto since = dateHeader(request, "If-Modified-Since"); since && modified <= *since) {
    return 304;
  }
  return std::nullopt;
}

// A range applies to GET only, and under If-Range only while the file still has
// the date the client saw (an entity tag can never match here).
RangeAnswer rangeFor(const HttpRequest& request, std::uint64_t size, std::time_t modified) {
  auto range = request.header("Range");
  if (request.method != "GET" || !range) return {};
  if (auto ifRange = request.header("If-Range")) {
    auto date = parseHttpDate(*ifRange);
    // The date must be equal, not merely older or newer; otherwise the whole file is sent, so a
    // client never joins parts of two versions.
    if (!date || *date != modified) return {};
  }
  return resolveRange(*range, size);
}

}  // namespace

HttpResponse serveFile(const std::filesystem::path& path, const HttpRequest& request) {
  File file(path);
  struct stat st {};
  // Opening a directory for reading succeeds, so the file type has to be checked too.
  if (file.fd() < 0 || ::fstat(file.fd(), &st) != 0 || !S_ISREG(st.st_mode))
    return textResponse(404, "404 page not found\n");
  const auto size = static_cast<std::uint64_t>(st.st_size);
  // Whole seconds only, as HTTP dates carry no fraction and the comparisons must match what
  // Last-Modified said.
  const std::time_t modified = st.st_mtim.tv_sec;

  HttpResponse r;
  r.headers = {{"Last-Modified", formatHttpDate(modified)}, {"Accept-Ranges", "bytes"}};
  if (auto status = preconditionStatus(request, modified)) {
    if (*status == 304) {
      r.status = 304;
      return r;
    }
    return textResponse(412, "412 precondition failed\n");
  }

  const RangeAnswer range = rangeFor(request, size, modified);
  if (range.kind == RangeAnswer::kUnsatisfiable) {
    HttpResponse refused = textResponse(416, "416 requested range not satisfiable\n");
    refused.headers.emplace_back("Content-Range", "bytes */" + std::to_string(size));
    return refused;
  }

  // Read from the start even for a partial answer, since the type depends on the file's first
  // bytes. The minimum keeps a short file from failing in readAt.
  auto head = readAt(file.fd(), 0, std::min<std::uint64_t>(size, kSniffBytes));
  if (!head) return textResponse(500, "500 internal server error\n");
  // Stored files are addressed from the application's own origin: never let the
  // browser guess a type, and keep a file opened as a page (an SVG) from running script.
  r.headers.emplace_back("Content-Type", contentTypeFor(path.filename().string(), *head));
  r.headers.emplace_back("X-Content-Type-Options", "nosniff");
  r.headers.emplace_back("Content-Security-Policy", "sandbox");

  std::uint64_t first = 0, length = size;
  if (range.kind == RangeAnswer::kPartial) {
    r.status = 206;
    first = range.first;
    // Both ends are included, so 200 to 499 is 300 bytes.
    length = range.last - range.first + 1;
    r.headers.emplace_back("Content-Range", "bytes " + std::to_string(range.first) + "-" +
                                                std::to_string(range.last) + "/" +
                                                std::to_string(size));
  }
  // Taken from length and not from the body, so HEAD reports the size that GET would send.
  r.headers.emplace_back("Content-Length", std::to_string(length));
  if (request.method == "GET") {
    auto body = readAt(file.fd(), first, length);
    if (!body) return textResponse(500, "500 internal server error\n");
    r.body = std::move(*body);
  }
  return r;
}

}  // namespace corvella
