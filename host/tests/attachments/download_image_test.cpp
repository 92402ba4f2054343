/*
 * Downloads images from a throwaway HTTP server on the loopback address and checks what ends up in
 * the attachments folder. The fixture registers one route per kind of answer and runs the server
 * on its own thread, while a temporary config gives each test its own data directory. A download
 * that succeeds yields a path under /attachments/, which the first test reads back through the
 * attachment handler. A refused one yields an error text and must leave no file behind. The last
 * test needs no server and checks the byte sniffing alone.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <thread>

#include "attachments/attachment_handler.h"
#include "attachments/remote_image.h"
#include "core/data_dir.h"
#include "support/temp_config.h"
#include "support/eventually.h"

namespace corvella {
namespace {
namespace fs = std::filesystem;

// The explicit length is needed because the bytes hold zeros, at which a plain C string would end:
// 8 of signature, 8 of chunk length and name, 13 of header data make 29.
const std::string kPng("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1\x08\x06\0\0\0", 29);
const std::string kGif("GIF89a\1\0\1\0\0\0\0;", 13);

// A loopback image server: each path answers as the test set it up, and it
// counts the requests it saw.
class ImageServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Get("/photo.png", [this](const httplib::Request&, httplib::Response& res) {
      // Only this route counts. The handler runs on a server thread while the test reads the
      // number from its own, so the counter is atomic.
      ++requests;
      res.set_content(kPng, "image/png");
    });
    server.Get("/mislabelled", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(kGif, "application/octet-stream");
    });
    server.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/photo.png");
    });
    // The declared type is a lie here: the body is markup, so a check of the header alone would
    // let it through.
    server.Get("/page.html", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html><script>alert(1)</script></html>", "image/png");
    });
    server.Get("/drawing.svg", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<svg xmlns='http://www.w3.org/2000/svg'><script>alert(1)</script></svg>",
                      "image/svg+xml");
    });
    server.Get("/huge.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(kPng + std::string(4096, 'x'), "image/png");
    });
    server.Get("/slow.png", [](const httplib::Request&, httplib::Response& res) {
      // The first call sends a valid PNG head, and each later one adds a byte after 300 ms. Data
      // keeps arriving and stays far below the size limit, so only a limit on the whole transfer
      // can end it.
      res.set_chunked_content_provider("image/png", [](std::size_t offset, httplib::DataSink& sink) {
        if (offset == 0) return sink.write(kPng.data(), kPng.size());
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return sink.write("x", 1);  // a trickle that never ends on its own
      });
    });
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    // Listening blocks until the server is stopped, hence the thread. The port is bound before it
    // starts, so at() already has a real number.
    serving = std::thread([this] { server.listen_after_bind(); });
    ASSERT_TRUE(testing::eventually([this] { return server.is_running(); }));
  }
  void TearDown() override {
    // The order matters: join() returns only once stop() has ended the listening loop.
    server.stop();
    serving.join();
  }

  std::string at(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }
  std::size_t storedFiles() const {
    // With an error code the iterator does not throw when the folder does not exist, which counts
    // as no files.
    std::error_code ec;
    auto entries = fs::directory_iterator(config.dataDir() / "attachments", ec);
    return ec ? 0 : static_cast<std::size_t>(std::distance(entries, {}));
  }

  testing::TempConfig config;
  httplib::Server server;
  std::thread serving;
  int port = 0;
  std::atomic<int> requests{0};
};

TEST_F(ImageServerTest, StoresTheImageAsAnAttachmentServedFromDisk) {
  // The query and the fragment must neither spoil the request nor leak into the stored name, which
  // still ends in .png.
  auto stored = DownloadImage(at("/photo.png?size=large#top"));
  ASSERT_TRUE(stored.ok()) << stored.error().message;
  EXPECT_TRUE(stored->starts_with("/attachments/") && stored->ends_with(".png")) << *stored;
  EXPECT_EQ(requests, 1);

  HttpResponse served = AttachmentHandler(std::nullopt).handle({"GET", *stored, {}});
  EXPECT_EQ(served.status, 200);
  EXPECT_EQ(served.body, kPng);
  // "/attachments/" is 13 characters long, so what is left is the bare file name.
  const fs::path file = config.dataDir() / "attachments" / stored->substr(13);
  EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));
}

TEST_F(ImageServerTest, TakesTheTypeFromTheBytesAndFollowsRedirects) {
  auto gif = DownloadImage(at("/mislabelled"));
  ASSERT_TRUE(gif.ok()) << gif.error().message;
  EXPECT_TRUE(gif->ends_with(".gif")) << *gif;
  auto moved = DownloadImage(at("/moved"));
  ASSERT_TRUE(moved.ok()) << moved.error().message;
  EXPECT_TRUE(moved->ends_with(".png")) << *moved;
}

TEST_F(ImageServerTest, RefusesWhatIsNotAnImageItCanKeep) {
  // Small limits keep the test quick: /huge.png sends 29 + 4096 = 4125 bytes against 1024. The
  // expected message still says 25 MB, as its text does not follow the limit passed in.
  const ImageDownloadLimits small{.maxBytes = 1024, .timeLimit = std::chrono::seconds(1)};
  const struct {
    std::string url;
    std::string error;
  } cases[] = {
      {at("/page.html"), "download image: not an image"},
      {at("/drawing.svg"), "download image: not an image"},
      {at("/missing.png"), "download image: the server answered 404"},
      {at("/huge.png"), "download image: larger than 25 MB"},
      {at("/slow.png"), "download image: took too long"},
      {"file:///etc/passwd", "download image: only http and https addresses can be downloaded"},
      {"ftp://127.0.0.1/a.png", "download image: only http and https addresses can be downloaded"},
      {"javascript:alert(1)", "download image: only http and https addresses can be downloaded"},
      {"http:///a.png", "download image: only http and https addresses can be downloaded"},
      {"http://user@127.0.0.1/a.png", "download image: only http and https addresses can be downloaded"},
  };
  for (const auto& c : cases) {
    auto stored = DownloadImage(c.url, small);
    ASSERT_FALSE(stored.ok()) << c.url;
    EXPECT_EQ(stored.error().message, c.error) << c.url;
  }
  // Checked after all the cases, so a partial file left by any of them, such as the oversized or
  // the slow one, shows up here.
  EXPECT_EQ(storedFiles(), 0u);
}

TEST(ImageExtension, RecognisesImagesByTheirFirstBytes) {
  // WebP and AVIF are known by more than their start: four size bytes come after RIFF, and four
  // before ftyp. The AVIF literal is split because \x1c would otherwise take the following f as a
  // hex digit.
  const std::pair<std::string, std::string> cases[] = {
      {kPng, "png"},
      {kGif, "gif"},
      {"\xff\xd8\xff\xe0", "jpg"},
      {std::string("RIFF\0\0\0\0WEBPVP8 ", 16), "webp"},
      {std::string("\0\0\0\x1c" "ftypavif", 12), "avif"},
      {"<svg></svg>", ""},
      {"<html>", ""},
      {"", ""},
  };
  for (const auto& [head, extension] : cases) EXPECT_EQ(imageExtension(head), extension) << head;
}

}  // namespace
}  // namespace corvella
