/*
 * Drives the attachment handler in memory against real files in a temporary data folder. The
 * fixture stores a 16-byte note with a fixed modification time, so ranges, lengths and dates can
 * be compared exactly. The tests cover plain serving, refused names, the index fallback, byte
 * ranges, conditional headers and content types. Requests go through ask(), except where a test
 * needs a handler built without an index.
 */
#include "attachments/attachment_handler.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <optional>

#include "attachments/attachments.h"
#include "core/data_dir.h"
#include "support/temp_config.h"

namespace corvella {
namespace {
namespace fs = std::filesystem;

// Stands for the application page; the handler gets it in its constructor, so no built UI is
// needed.
const std::string kIndex = "<!doctype html><div id=root></div>";
const std::string kDigits = "0123456789abcdef";  // note.txt: 16 bytes
// note.txt's modification time, and a day before it.
const std::string kModified = "Tue, 10 Mar 2026 12:00:00 GMT";
// Older than the file, so as a condition it means the file has changed since.
const std::string kDayBefore = "Mon, 09 Mar 2026 12:00:00 GMT";

class AttachmentHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override { put("note.txt", kDigits); }

  // Places a file straight into the attachments folder, dated testing::fixedNow().
  fs::path put(const std::string& name, std::string_view bytes) {
    // Asking for the folder comes first because the write below needs it to exist.
    auto dir = attachmentsDir();
    EXPECT_TRUE(dir.ok());
    const fs::path file = *dir / name;
    EXPECT_TRUE(writeFile(file, bytes, fs::perms(0644)).ok());
    const auto secs = std::chrono::system_clock::to_time_t(testing::fixedNow());
    // Access and modification time are both set, with zero nanoseconds, because HTTP dates carry
    // whole seconds and must match kModified exactly.
    const timespec times[2] = {{secs, 0}, {secs, 0}};
    EXPECT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    return file;
  }

  // Headers default to none; the path is passed on as written, so tests can send "..", backslashes
  // and nested names unchanged.
  HttpResponse ask(const std::string& method, const std::string& path, HttpHeaders headers = {}) {
    return handler_.handle({method, path, std::move(headers)});
  }

  testing::TempConfig config_;
  AttachmentHandler handler_{kIndex};
};

// The refusal has a fixed plain-text body, so comparing it also shows that the index page was not
// sent in its place.
void expectNotFound(const HttpResponse& r, const std::string& what) {
  EXPECT_EQ(r.status, 404) << what;
  EXPECT_EQ(r.body, "404 page not found\n") << what;
  EXPECT_EQ(r.header("Content-Type"), "text/plain; charset=utf-8") << what;
}

TEST_F(AttachmentHandlerTest, ServesAStoredFile) {
  HttpResponse r = ask("GET", "/attachments/note.txt");
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, kDigits);
  EXPECT_EQ(r.header("Content-Type"), "text/plain; charset=utf-8");
  EXPECT_EQ(r.header("Content-Length"), "16");
  EXPECT_EQ(r.header("Accept-Ranges"), "bytes");
  EXPECT_EQ(r.header("Last-Modified"), kModified);
  EXPECT_EQ(r.header("X-Content-Type-Options"), "nosniff");
  EXPECT_EQ(r.header("Content-Security-Policy"), "sandbox");
}

TEST_F(AttachmentHandlerTest, HeadGivesTheHeadersWithoutTheBody) {
  // The Range header would give 206 and a length of 4 on a GET; here the answer must stay 200 and
  // report the full 16 bytes.
  HttpResponse r = ask("HEAD", "/attachments/note.txt", {{"Range", "bytes=0-3"}});
  EXPECT_EQ(r.status, 200);  // ranges apply to GET only
  EXPECT_EQ(r.body, "");
  EXPECT_EQ(r.header("Content-Length"), "16");
  EXPECT_EQ(r.header("Content-Type"), "text/plain; charset=utf-8");
}

TEST_F(AttachmentHandlerTest, RefusesUnsafeEmptyAndMissingNames) {
  // Each of these files exists, so only the name rules can turn the request away.
  put("x..png", "dots");
  // On POSIX systems a backslash is an ordinary file name character, so this creates one file in
  // the folder and not a nested one.
  put("a\\b.png", "backslash");
  // The subfolder must exist before put() can write inner.png into it; it also serves as the
  // folder that is requested by name.
  fs::create_directories(config_.dataDir() / "attachments" / "sub");
  put("sub/inner.png", "nested");
  // Lies one level above the attachments folder, so "../corvella.db" would reach a real file if
  // the handler joined the path without checking it.
  ASSERT_TRUE(writeFile(config_.dataDir() / "corvella.db", "database", fs::perms(0644)).ok());

  const std::pair<std::string, std::string> cases[] = {
      {"GET", "/attachments/"},
      {"GET", "/attachments/x..png"},
      {"GET", "/attachments/../corvella.db"},
      {"GET", "/attachments/a\\b.png"},
      {"GET", "/attachments/sub/inner.png"},
      {"GET", "/attachments/sub"},  // a folder, not a file
      {"GET", "/attachments/missing.png"},
      {"HEAD", "/attachments/missing.png"},
      {"POST", "/attachments/note.txt"},
      {"DELETE", "/attachments/note.txt"},
  };
  for (const auto& [method, path] : cases) {
    HttpResponse r = ask(method, path);
    EXPECT_EQ(r.status, 404) << method << " " << path;
    // A HEAD answer's body is left out of the comparison; its status and type must still match
    // those of a GET.
    if (method != "HEAD") {
      EXPECT_EQ(r.body, "404 page not found\n") << method << " " << path;
    }
    EXPECT_EQ(r.header("Content-Type"), "text/plain; charset=utf-8") << method << " " << path;
  }
}

TEST_F(AttachmentHandlerTest, AnswersOtherPathsWithTheIndexForGetAndHead) {
  struct Case {
    std::string method, path;
    int status;
    std::string body;
  };
  // Only GET and HEAD reach the index. "/attachments" without the final slash counts as an
  // ordinary path, while "/attachments/" is refused in the test above.
  const Case cases[] = {
      {"GET", "/dashboard", 200, kIndex},
      {"GET", "/", 200, kIndex},
      {"GET", "/folders/4f2a/notes", 200, kIndex},
      {"GET", "/attachments", 200, kIndex},  // not under the attachments prefix
      {"HEAD", "/dashboard", 200, ""},
      {"POST", "/dashboard", 404, "404 page not found\n"},
      {"PUT", "/", 404, "404 page not found\n"},
  };
  for (const auto& c : cases) {
    HttpResponse r = ask(c.method, c.path);
    EXPECT_EQ(r.status, c.status) << c.method << " " << c.path;
    EXPECT_EQ(r.body, c.body) << c.method << " " << c.path;
    if (c.status == 200) {
      EXPECT_EQ(r.header("Content-Type"), "text/html; charset=utf-8") << c.path;
      // HEAD must report the length of the page it leaves out, so the expected value comes from
      // kIndex and not from the response body.
      EXPECT_EQ(r.header("Content-Length"), std::to_string(kIndex.size())) << c.path;
    }
  }
}

TEST_F(AttachmentHandlerTest, WithoutAnIndexOtherPathsAreNotFound) {
  // Having no index only removes the fallback: attachments are still served by the same handler.
  AttachmentHandler bare(std::nullopt);
  expectNotFound(bare.handle({"GET", "/dashboard", {}}), "GET /dashboard");
  EXPECT_EQ(bare.handle({"GET", "/attachments/note.txt", {}}).body, kDigits);
}

TEST_F(AttachmentHandlerTest, AnswersSingleByteRanges) {
  struct Case {
    std::string range;
    int status;
    std::string body;
    std::optional<std::string> contentRange;
  };
  const Case cases[] = {
      {"bytes=0-3", 206, "0123", "bytes 0-3/16"},
      {"bytes=-4", 206, "cdef", "bytes 12-15/16"},
      {"bytes=10-", 206, "abcdef", "bytes 10-15/16"},
      {"bytes=14-99", 206, "ef", "bytes 14-15/16"},
      {"bytes=-100", 206, kDigits, "bytes 0-15/16"},
      {"bytes=0-3, 99-", 206, "0123", "bytes 0-3/16"},  // only one range can be served
      {"bytes=16-", 416, "416 requested range not satisfiable\n", "bytes */16"},
      {"bytes=-0", 416, "416 requested range not satisfiable\n", "bytes */16"},
      {"bytes=0-1,4-5", 200, kDigits, std::nullopt},  // several ranges: the whole file
      {"bytes=5-2", 200, kDigits, std::nullopt},      // malformed: ignored
      {"lines=0-3", 200, kDigits, std::nullopt},
  };
  for (const auto& c : cases) {
    // The lower-case name checks that header lookup ignores case.
    HttpResponse r = ask("GET", "/attachments/note.txt", {{"range", c.range}});
    EXPECT_EQ(r.status, c.status) << c.range;
    EXPECT_EQ(r.body, c.body) << c.range;
    // Compares optionals, so nullopt requires the header to be absent, not just empty.
    EXPECT_EQ(r.header("Content-Range"), c.contentRange) << c.range;
    // The length describes what is sent: 4 for "0-3", and the length of the message for a 416.
    EXPECT_EQ(r.header("Content-Length"), std::to_string(r.body.size())) << c.range;
  }
}

TEST_F(AttachmentHandlerTest, HonoursConditionalHeaders) {
  struct Case {
    HttpHeaders headers;
    int status;
    std::string body;
  };
  // The first three rows give the same instant in the three date forms HTTP accepts. A date that
  // can't be parsed is ignored and the file is sent. "*" matches any existing file, hence 304,
  // while the tag "v1" matches nothing, hence 412. If-Range keeps the range only when its date
  // equals the file's; otherwise the whole file is sent with 200.
  const Case cases[] = {
      {{{"If-Modified-Since", kModified}}, 304, ""},
      {{{"if-modified-since", "Tuesday, 10-Mar-26 12:00:00 GMT"}}, 304, ""},
      {{{"If-Modified-Since", "Tue Mar 10 12:00:00 2026"}}, 304, ""},
      {{{"If-Modified-Since", kDayBefore}}, 200, kDigits},
      {{{"If-Modified-Since", "yesterday"}}, 200, kDigits},
      {{{"If-None-Match", "*"}}, 304, ""},
      {{{"If-Unmodified-Since", kDayBefore}}, 412, "412 precondition failed\n"},
      {{{"If-Unmodified-Since", kModified}}, 200, kDigits},
      {{{"If-Match", "\"v1\""}}, 412, "412 precondition failed\n"},
      {{{"Range", "bytes=0-3"}, {"If-Range", kModified}}, 206, "0123"},
      {{{"Range", "bytes=0-3"}, {"If-Range", kDayBefore}}, 200, kDigits},
      {{{"Range", "bytes=0-3"}, {"If-Range", "\"v1\""}}, 200, kDigits},
  };
  for (const auto& c : cases) {
    // front() needs at least one header in each row.
    const std::string what = c.headers.front().first + ": " + c.headers.front().second;
    HttpResponse r = ask("GET", "/attachments/note.txt", c.headers);
    EXPECT_EQ(r.status, c.status) << what;
    EXPECT_EQ(r.body, c.body) << what;
    if (c.status == 304) {
      // A 304 has no body but must still carry the file's date.
      EXPECT_EQ(r.header("Last-Modified"), kModified) << what;
    }
  }
}

TEST_F(AttachmentHandlerTest, TypesFilesByExtensionElseByTheirFirstBytes) {
  // A known extension decides alone, even for an empty clip.webm or a photo.jpg holding plain
  // text. Names without an extension, and the unrecognised .dat, are typed by content. Bytes with
  // embedded zeros need an explicit length, such as 16 for the RIFF header, or the string would
  // end at the first zero.
  const struct {
    std::string name, bytes, type;
  } cases[] = {
      {"photo.jpg", "not really a jpeg", "image/jpeg"},
      {"clip.webm", "", "video/webm"},
      {"blob-png", "\x89PNG\r\n\x1a\n....", "image/png"},
      {"blob-jpeg", "\xff\xd8\xff\xe0....", "image/jpeg"},
      {"blob-gif", "GIF89a....", "image/gif"},
      {"blob-webp", std::string("RIFF\x24\0\0\0WEBPVP8 ", 16), "image/webp"},
      {"blob.dat", "%PDF-1.7\n", "application/pdf"},
      {"blob-text", "caf\xc3\xa9 au lait\n", "text/plain; charset=utf-8"},
      {"blob-binary", std::string("\x01\x02\x03\x00", 4), "application/octet-stream"},
      // Markup is never served as a page of the application.
      {"page.html", "<script>alert(1)</script>", "text/plain; charset=utf-8"},
  };
  for (const auto& c : cases) {
    put(c.name, c.bytes);
    HttpResponse r = ask("GET", "/attachments/" + c.name);
    EXPECT_EQ(r.status, 200) << c.name;
    EXPECT_EQ(r.header("Content-Type"), c.type) << c.name;
  }
}

}  // namespace
}  // namespace corvella
