/*
 * Checks the verdict judgeNavigation gives each address, and the events a Download hands back as
 * it is driven through its steps. Both tests are tables. The second builds each run from small
 * closures applied to a fresh Download, gathers the events in order and compares the whole list,
 * so an extra event fails as surely as a missing or wrong one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "shell/desktop/download.h"

namespace corvella {
namespace {

using Json = nlohmann::json;

TEST(JudgeNavigation, KeepsTheUiSavesItsOwnFilesAndRefusesTheRest) {
  const std::pair<const char*, Navigation> cases[] = {
      {"app://localhost/", Navigation::Load},
      {"app://localhost/dashboard?note=1", Navigation::Load},
      {"about:blank", Navigation::Load},
      {"blob:app://localhost/6f1c0a2e-2d4b-4c55-9a0e-0c3b7d1e2f3a", Navigation::Download},
      {"blob:https://example.com/6f1c0a2e", Navigation::Refuse},
      {"app://localhost.evil/", Navigation::Refuse},
      {"data:image/png;base64,AAAA", Navigation::Refuse},
      {"https://example.com/", Navigation::Refuse},
      {"", Navigation::Refuse},
  };
  for (const auto& [uri, expected] : cases) EXPECT_EQ(judgeNavigation(uri), expected) << uri;
}

// What the page hears for each way a download can go, step by step.
TEST(Download, TellsThePageOnceHowItEnded) {
  using Step = std::function<std::optional<HostEvent>(Download&)>;
  const Step choose = [](Download& d) { d.chose("/home/u/card.png"); return std::nullopt; };
  // This step closes each run, after failures too, so those rows also show that finished() adds
  // nothing once a failure was told.
  const Step end = [](Download& d) { return d.finished(); };
  auto fail = [](DownloadFailure why, const char* detail) {
    return Step([=](Download& d) { return d.failed(why, detail); });
  };
  const Json saved = {{"path", "/home/u/card.png"}};
  struct Case {
    const char* name;
    std::vector<Step> steps;
    // Empty means the page hears nothing, as after a cancelled dialog.
    std::vector<std::pair<std::string, Json>> heard;
  };
  const Case cases[] = {
      {"saved", {choose, end}, {{"download-finished", saved}}},
      {"cancelled in the dialog", {fail(DownloadFailure::Cancelled, "cancelled"), end}, {}},
      {"unwritable place",
       {choose, fail(DownloadFailure::Destination, "Permission denied"), end},
       {{"download-failed", {{"message", "could not write /home/u/card.png: Permission denied"}}}}},
      {"the page's file vanished",
       {choose, fail(DownloadFailure::Transfer, ""), end},
       {{"download-failed", {{"message", "could not read the file to save"}}}}},
      {"a second failure says nothing more",
       {choose, fail(DownloadFailure::Transfer, "a"), fail(DownloadFailure::Destination, "b"), end},
       {{"download-failed", {{"message", "could not read the file to save: a"}}}}},
      {"ended without a place", {end}, {}},
  };
  for (const Case& c : cases) {
    Download download;
    std::vector<std::pair<std::string, Json>> heard;
    for (const Step& step : c.steps)
      if (auto event = step(download)) heard.emplace_back(event->name, event->payload);
    EXPECT_EQ(heard, c.heard) << c.name;
  }
}

}  // namespace
}  // namespace corvella
