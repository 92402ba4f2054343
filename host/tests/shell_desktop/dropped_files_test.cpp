/*
 * Checks how the text of a drop is sorted into exports, images or a drop left to the page,
 * together with the decoded local paths. Each case runs one address list through droppedFiles and
 * compares both the kind and the paths. A list has to be of one sort throughout: mixed, remote or
 * unknown items give the kind Page and no paths. Real folders under a temporary root stand beside
 * file names that are never created.
 */
#include "shell/desktop/dropped_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace corvella {
namespace {

namespace fs = std::filesystem;
using Paths = std::vector<std::string>;

// A folder that exists, as a dropped Takeout or vault would; files need not.
class DroppedFilesTest : public ::testing::Test {
 protected:
  // Only the folders are created, since a folder is recognised by what is on disk and a file by
  // its name. That is why the folder Photos.png counts as an export while the file coast.png
  // counts as an image.
  void SetUp() override {
    // The object's address, added to the seed, gives fixtures alive at the same time different
    // roots.
    root_ = fs::temp_directory_path() /
            ("corvella-drop-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::create_directories(root_ / "Takeout");
    fs::create_directories(root_ / "Photos.png");
  }
  // Removes the whole tree, so nothing is left behind for a later run that gets the same name.
  void TearDown() override { fs::remove_all(root_); }
  std::string path(const std::string& name) const { return (root_ / name).string(); }
  // Joins the text without escaping it, so a name such as "My%20coast.png" reaches the parser with
  // its escape intact, and the expected path is written with the space.
  std::string uri(const std::string& name) const { return "file://" + path(name); }

  fs::path root_;
};

TEST_F(DroppedFilesTest, TakesOnlyListsWhoseEveryItemIsALocalExportOrEveryItemALocalImage) {
  struct Case {
    const char* name;
    std::string list;
    // Kind and paths go together: in the table, Page comes with an empty list and the other two
    // kinds with at least one path.
    DropKind kind;
    Paths expected;
  };
  const DropKind page = DropKind::Page, exports = DropKind::Exports, images = DropKind::Images;
  // Only the last extension decides, so Trip.enex.png is an image. Mixed lists appear in both
  // orders, export first and image first, so that a check that looks only at the first item would
  // fail. An SVG counts as neither kind and also spoils a list that holds a real image.
  const Case cases[] = {
      {"an Evernote file", uri("Trip.enex") + "\r\n", exports, {path("Trip.enex")}},
      {"the extension in capitals", uri("TRIP.ENEX") + "\r\n", exports, {path("TRIP.ENEX")}},
      {"a Notion zip", uri("Export.Zip") + "\r\n", exports, {path("Export.Zip")}},
      {"a folder", uri("Takeout") + "\r\n", exports, {path("Takeout")}},
      {"a folder with a trailing slash", uri("Takeout") + "/\r\n", exports, {path("Takeout")}},
      {"a folder named like an image", uri("Photos.png") + "\r\n", exports, {path("Photos.png")}},
      {"two exports",
       uri("a.enex") + "\r\n" + uri("b.zip") + "\r\n",
       exports,
       {path("a.enex"), path("b.zip")}},
      {"an escaped space", uri("My%20Trip.enex") + "\r\n", exports, {path("My Trip.enex")}},
      {"an escaped non-ASCII name",
       uri("Reise%20n%C3%A4chste.enex"),
       exports,
       {path("Reise nächste.enex")}},
      {"the local host named",
       "file://localhost" + path("Trip.enex") + "\r\n",
       exports,
       {path("Trip.enex")}},
      {"comment lines and bare newlines",
       "# from a file manager\n" + uri("Trip.enex") + "\n",
       exports,
       {path("Trip.enex")}},
      {"an image", uri("coast.png") + "\r\n", images, {path("coast.png")}},
      {"every kept image kind, in any case",
       uri("a.PNG") + "\r\n" + uri("b.jpg") + "\r\n" + uri("c.Jpeg") + "\r\n" + uri("d.gif") +
           "\r\n" + uri("e.webp") + "\r\n" + uri("f.avif") + "\r\n" + uri("g.bmp") + "\r\n" +
           uri("h.ico") + "\r\n",
       images,
       {path("a.PNG"), path("b.jpg"), path("c.Jpeg"), path("d.gif"), path("e.webp"), path("f.avif"),
        path("g.bmp"), path("h.ico")}},
      {"an image with a space in its name", uri("My%20coast.png"), images, {path("My coast.png")}},
      {"an image named like an export first",
       uri("Trip.enex.png"),
       images,
       {path("Trip.enex.png")}},
      {"an SVG, which can carry script", uri("coast.svg"), page, {}},
      {"an image beside an SVG", uri("coast.png") + "\r\n" + uri("coast.svg") + "\r\n", page, {}},
      {"an image beside a text file",
       uri("coast.png") + "\r\n" + uri("notes.txt") + "\r\n",
       page,
       {}},
      {"an export beside an image",
       uri("Trip.enex") + "\r\n" + uri("coast.png") + "\r\n",
       page,
       {}},
      {"an image beside an export",
       uri("coast.png") + "\r\n" + uri("Trip.enex") + "\r\n",
       page,
       {}},
      {"a remote image", "https://example.com/coast.png\r\n", page, {}},
      {"an image on another machine", "file://fileserver" + path("coast.png"), page, {}},
      {"a file without an extension", uri("coast"), page, {}},
      {"a text file", uri("notes.txt"), page, {}},
      {"a web address", "https://example.com/Trip.enex\r\n", page, {}},
      {"a file on another machine", "file://fileserver" + path("Trip.enex") + "\r\n", page, {}},
      {"an escaped slash in the name", uri("a%2Fb.enex"), page, {}},
      {"not an address", path("Trip.enex"), page, {}},
      {"nothing", "", page, {}},
      {"only a comment", "# nothing here\r\n", page, {}},
  };
  for (const Case& c : cases) {
    // The case name is printed with each failure, because every row shares the same two checks.
    const DroppedFiles dropped = droppedFiles(c.list);
    EXPECT_EQ(dropped.kind, c.kind) << c.name;
    EXPECT_EQ(dropped.paths, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace corvella
