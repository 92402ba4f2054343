/*
 * Checks how the text of a drop, a list of file addresses with one on each line, becomes the local
 * paths of exports to import. The fixture makes a temporary root with two real folders, and its
 * helpers build matching paths and addresses beneath it. The answer is all or nothing: one
 * unsuitable item empties the whole result.
 */
#include "shell/desktop/dropped_exports.h"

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
class DroppedExports : public ::testing::Test {
 protected:
  // Folders have to be on disk because nothing in their names marks them as exports. Photos.png
  // even has an image's extension, so it is accepted only because it is a directory.
  void SetUp() override {
    // The seed and the fixture's address go into the name to keep separate runs and tests from
    // sharing a folder.
    root_ = fs::temp_directory_path() /
            ("corvella-drop-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::create_directories(root_ / "Takeout");
    fs::create_directories(root_ / "Photos.png");
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string path(const std::string& name) const { return (root_ / name).string(); }
  // The path starts with a slash, so the address has three and an empty host. Nothing is escaped
  // here, so cases write their own escapes.
  std::string uri(const std::string& name) const { return "file://" + path(name); }

  fs::path root_;
};

TEST_F(DroppedExports, TakesOnlyListsWhoseEveryItemIsALocalExport) {
  struct Case {
    const char* name;
    std::string list;
    Paths expected;
  };
  // Extensions match in any case, but paths keep their spelling. Escapes are decoded, so %20
  // becomes a space and %C3%A4 the two UTF-8 bytes of ä, while %2F is refused because it would put
  // a slash inside a name. A last line without a line ending still counts.
  const Case cases[] = {
      {"an Evernote file", uri("Trip.enex") + "\r\n", {path("Trip.enex")}},
      {"the extension in capitals", uri("TRIP.ENEX") + "\r\n", {path("TRIP.ENEX")}},
      {"a Notion zip", uri("Export.Zip") + "\r\n", {path("Export.Zip")}},
      {"a folder", uri("Takeout") + "\r\n", {path("Takeout")}},
      {"a folder with a trailing slash", uri("Takeout") + "/\r\n", {path("Takeout")}},
      {"a folder named like an image", uri("Photos.png") + "\r\n", {path("Photos.png")}},
      {"two exports",
       uri("a.enex") + "\r\n" + uri("b.zip") + "\r\n",
       {path("a.enex"), path("b.zip")}},
      {"an escaped space", uri("My%20Trip.enex") + "\r\n", {path("My Trip.enex")}},
      {"an escaped non-ASCII name", uri("Reise%20n%C3%A4chste.enex"), {path("Reise nächste.enex")}},
      {"the local host named",
       "file://localhost" + path("Trip.enex") + "\r\n",
       {path("Trip.enex")}},
      {"comment lines and bare newlines",
       "# from a file manager\n" + uri("Trip.enex") + "\n",
       {path("Trip.enex")}},
      {"an image", uri("coast.png") + "\r\n", {}},
      {"an export beside an image", uri("Trip.enex") + "\r\n" + uri("coast.png") + "\r\n", {}},
      {"an export with another extension after it", uri("Trip.enex.png"), {}},
      {"a text file", uri("notes.txt"), {}},
      {"a web address", "https://example.com/Trip.enex\r\n", {}},
      {"a file on another machine", "file://fileserver" + path("Trip.enex") + "\r\n", {}},
      {"an escaped slash in the name", uri("a%2Fb.enex"), {}},
      {"not an address", path("Trip.enex"), {}},
      {"nothing", "", {}},
      {"only a comment", "# nothing here\r\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(droppedExports(c.list), c.expected) << c.name;
}

}  // namespace
}  // namespace corvella
