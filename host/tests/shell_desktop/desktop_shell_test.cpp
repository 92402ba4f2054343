#include <gtest/gtest.h>

#include <fstream>

#include "shell/desktop/application_id.h"
#include "shell/desktop/bridge_script.h"
#include "shell/desktop/call_message.h"
#include "shell/desktop/icon_file.h"
#include "support/app_fixture.h"

namespace corvella {
namespace {

using Json = nlohmann::json;

TEST(ApplicationId, IsAValidBusNameDerivedFromTheInstanceKey) {
  EXPECT_EQ(applicationId(), "app.corvella.desktop_1a2b3c");
  EXPECT_EQ(applicationId("a-b.c-d"), "app.a.b_c_d");
}

using CallMessageTest = testing::AppTest;

TEST_F(CallMessageTest, AnswersWithTheResultOrTheHostsErrorText) {
  struct Case {
    std::string message;
    Json reply;
  };
  const Case cases[] = {
      {R"({"op":"GetVersion","args":[]})", {{"ok", true}, {"result", "1.0.0"}}},
      {R"({"op":"GetClipboardText"})", {{"ok", true}, {"result", "clip"}}},
      {R"({"op":"HideWindow","args":[]})", {{"ok", true}, {"result", nullptr}}},
      {R"({"op":"DBSelect","args":["reminders",""]})", {{"ok", true}, {"result", "[]"}}},
      {R"({"op":"DBSelect","args":["nope",""]})",
       {{"ok", false}, {"error", "unknown table: nope"}}},
      {R"({"op":"Nope","args":[]})", {{"ok", false}, {"error", "unknown operation: Nope"}}},
      {R"({"op":"SetAutostart","args":["yes"]})",
       {{"ok", false}, {"error", "SetAutostart: argument 1 must be a boolean"}}},
      {"not json", {{"ok", false}, {"error", "bad call: not a JSON object"}}},
      {R"({"args":[]})", {{"ok", false}, {"error", "bad call: no operation name"}}},
      {R"({"op":"GetVersion","args":{}})",
       {{"ok", false}, {"error", "bad call: arguments must be an array"}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Json::parse(answerCall(app, c.message)), c.reply) << c.message;
}

TEST(BridgeScript, DispatchesEventsAsScriptLiterals) {
  EXPECT_EQ(dispatchScript("open-note", "abc"),
            R"(window.corvellaHost && window.corvellaHost.__dispatch("open-note", "abc");)");
  EXPECT_EQ(dispatchScript("notes-changed", nullptr),
            R"(window.corvellaHost && window.corvellaHost.__dispatch("notes-changed", null);)");
  // Separators that would end a script line travel escaped.
  EXPECT_NE(dispatchScript("x",
                           "a\xe2\x80\xa8"
                           "b")
                .find("\\u2028"),
            std::string::npos);
  EXPECT_NE(bridgeScript().find("postMessage"), std::string_view::npos);
}

TEST(IconFile, PrefersTheInstalledIconThenTheSourceTree) {
  testing::TempConfig dir;
  const auto prefix = dir.root() / "usr";
  const auto exe = prefix / "bin" / "corvella";
  const auto source = dir.root() / "src" / "icons";
  const auto installed = prefix / "share/icons/hicolor/48x48/apps/corvella.png";
  std::filesystem::create_directories(source);
  std::filesystem::create_directories(installed.parent_path());
  std::ofstream(source / "corvella-48.png") << "png";
  std::ofstream(source / "corvella-16.png") << "png";
  std::ofstream(installed) << "png";

  EXPECT_EQ(findIconFile(exe, source, 48), installed);
  EXPECT_EQ(findIconFile(exe, source, 16), source / "corvella-16.png");
  EXPECT_EQ(findIconFile(exe, source, 32), std::nullopt);
}

}  // namespace
}  // namespace corvella
