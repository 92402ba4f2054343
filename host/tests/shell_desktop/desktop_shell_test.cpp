/*
 * Exercises what joins the desktop window's page to the host: the application id, answers to call
 * messages, the bridge script with its page check, the event mailbox and the icon lookup. Calls
 * travel as JSON text through answerCall to the fixture's app, and the parsed reply is compared.
 * Events go the other way, posted to a mailbox that gives them up only when the page has asked.
 * Order matters in the lock and mailbox tests, where each step changes what later steps see.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "applock/app_lock.h"
#include "shell/desktop/application_id.h"
#include "shell/desktop/bridge_script.h"
#include "shell/desktop/call_message.h"
#include "shell/desktop/event_mailbox.h"
#include "shell/desktop/icon_file.h"
#include "support/app_fixture.h"

namespace corvella {
namespace {

using Json = nlohmann::json;

TEST(ApplicationId, IsAValidBusNameDerivedFromTheInstanceKey) {
  EXPECT_EQ(applicationId(), "app.corvella.desktop_1a2b3c");
  // The first hyphen of the key becomes a dot and the later dot and hyphen become underscores:
  // "a-b.c-d" gives "a.b_c_d" after the fixed "app." prefix.
  EXPECT_EQ(applicationId("a-b.c-d"), "app.a.b_c_d");
}

using CallMessageTest = testing::AppTest;

TEST_F(CallMessageTest, AnswersWithTheResultOrTheHostsErrorText) {
  struct Case {
    std::string message;
    Json reply;
  };
  // Leaving args out succeeds, as GetClipboardText shows, while args of the wrong type are
  // refused. DBSelect's result is the text "[]", not a JSON array, so the page has to parse it a
  // second time.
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
  // Both sides are JSON values, so the reply's key order and spacing don't matter.
  for (const auto& c : cases)
    EXPECT_EQ(Json::parse(answerCall(app, c.message)), c.reply) << c.message;
}

TEST_F(CallMessageTest, TheLockHoldsUntilTheRightPassword) {
  // The password is set directly and not through answerCall. Set through a call, it would leave
  // the app open, as the next test shows, and nothing below would be locked.
  ASSERT_TRUE(SetAppLockPassword("", "secret").ok());
  auto reply = [&](const std::string& op, const Json& args = Json::array()) {
    return Json::parse(answerCall(app, Json{{"op", op}, {"args", args}}.dump()));
  };
  const Json locked = {{"ok", false}, {"error", "app is locked"}};
  // A braced list of plain strings becomes a JSON array. The JSON library would make it an object
  // only if each element were itself a pair starting with a string.
  const std::pair<const char*, Json> guarded[] = {
      {"DBSelect", {"notes", ""}}, {"GetClipperToken", Json::array()},
      {"GetClipboardText", Json::array()}, {"SaveAttachment", {"aGk=", "png"}},
      {"SearchNotes", {"x"}}, {"ExportBackupDialog", Json::array()},
      {"SetAppLockPassword", {"secret", ""}},
  };
  for (const auto& [op, args] : guarded) EXPECT_EQ(reply(op, args), locked) << op;
  // HasAppLock and CheckAppLockPassword must answer while locked, or the page could not find out
  // about the lock and open it.
  EXPECT_EQ(reply("HasAppLock"), (Json{{"ok", true}, {"result", true}}));
  // "Secret" differs from the password only in case. A wrong password is a successful call with
  // the result false, not an error.
  EXPECT_EQ(reply("CheckAppLockPassword", {"Secret"}), (Json{{"ok", true}, {"result", false}}));
  EXPECT_EQ(reply("DBSelect", {"notes", ""}), locked) << "a wrong password opens nothing";

  // This call changes the app's state: the same DBSelect that was refused just above now returns
  // rows.
  EXPECT_EQ(reply("CheckAppLockPassword", {"secret"}), (Json{{"ok", true}, {"result", true}}));
  EXPECT_EQ(reply("DBSelect", {"notes", ""}), (Json{{"ok", true}, {"result", "[]"}}));
  EXPECT_EQ(reply("GetClipboardText"), (Json{{"ok", true}, {"result", "clip"}}));
  // Only success is checked here, not the token's value. A reply without "ok" counts as a failure
  // through the default.
  EXPECT_TRUE(reply("GetClipperToken").value("ok", false));
}

TEST_F(CallMessageTest, ALockSetDuringTheRunLeavesTheAppOpen) {
  auto reply = [&](const std::string& op, const Json& args) {
    return Json::parse(answerCall(app, Json{{"op", op}, {"args", args}}.dump()));
  };
  // No password was set before this call, so the app was already open, and the new lock doesn't
  // shut out the session that set it.
  EXPECT_TRUE(reply("SetAppLockPassword", {"", "secret"}).value("ok", false));
  EXPECT_EQ(reply("DBSelect", {"notes", ""}), (Json{{"ok", true}, {"result", "[]"}}));
}

TEST(BridgeScript, IsTheWindowsBuildOfferingNoDispatcherAndAnswersOnlyTheOwnPage) {
  const std::string_view script = bridgeScript();
  // The window's build, not the browser host's: it posts to both handlers by name.
  EXPECT_NE(script.find("postMessage"), std::string_view::npos);
  // The dot before and the semicolon after pin the whole handler name, so a longer name that
  // starts the same way would not pass.
  EXPECT_NE(script.find(std::string(".") + kBridgeHandlerName + ";"), std::string_view::npos);
  EXPECT_NE(script.find(std::string(".") + kEventsHandlerName + ";"), std::string_view::npos);
  EXPECT_EQ(script.find("EventSource"), std::string_view::npos);
  // Events arrive only as answers to the page's own questions.
  EXPECT_EQ(script.find("__dispatch"), std::string_view::npos);
  EXPECT_NE(script.find("defineProperty(window, \"corvellaHost\""), std::string_view::npos);

  const std::pair<const char*, bool> pages[] = {
      {"app://localhost/", true},        {"app://localhost/dashboard?note=1", true},
      {"app://localhost", false},        {"app://localhost.evil/", false},
      {"about:blank", false},            {"https://example.com/", false},
      {"blob:app://localhost/x", false}, {"", false},
  };
  for (const auto& [uri, own] : pages) EXPECT_EQ(isOwnPage(uri), own) << uri;
}

// The answers each question to the mailbox got, in order.
struct Questions {
  std::vector<Json> answers;
  // The reply keeps a pointer to this object, which must therefore live until the question is
  // answered or dropped. A null pointer means dropped and is recorded as that word, so both
  // outcomes show up in answers.
  EventMailbox::Reply ask() {
    return [this](const std::string* events) { answers.push_back(events ? Json::parse(*events) : Json("dropped")); };
  }
};

TEST(EventMailbox, HandsEventsOnlyToQuestionsInTheOrderTheyCame) {
  EventMailbox mailbox;
  Questions page;
  mailbox.post("open-note", "abc");
  mailbox.post("notes-changed", nullptr);
  mailbox.ask(page.ask());  // held events answer at once
  ASSERT_EQ(page.answers.size(), 1u);
  EXPECT_EQ(page.answers[0], Json::parse(R"([{"event":"open-note","payload":"abc"},
                                              {"event":"notes-changed","payload":null}])"));

  mailbox.ask(page.ask());  // nothing held: it waits for the next event
  EXPECT_EQ(page.answers.size(), 1u);
  // The three escaped bytes are U+2028, a line separator that JSON allows in strings but older
  // JavaScript did not allow in literals. The literal is split before "b" because b is a hex digit
  // and would be read as part of the last escape.
  mailbox.post("reminder-alert", {{"id", "r1"}, {"text", "a\xe2\x80\xa8" "b"}});
  ASSERT_EQ(page.answers.size(), 2u);
  EXPECT_EQ(page.answers[1][0]["payload"]["text"], "a\xe2\x80\xa8" "b");

  mailbox.ask(page.ask());
  mailbox.newPage();  // the old page's question goes unanswered; later events wait for the new page
  // newPage calls the waiting reply with null, which adds the third entry.
  ASSERT_EQ(page.answers.size(), 3u);
  EXPECT_EQ(page.answers[2], "dropped");
  mailbox.post("open-reminders", nullptr);
  Questions next;
  mailbox.ask(next.ask());
  ASSERT_EQ(next.answers.size(), 1u);
  EXPECT_EQ(next.answers[0][0]["event"], "open-reminders");
}

TEST(EventMailbox, KeepsOnlyTheNewestEventsWhileNobodyAsks) {
  EventMailbox mailbox;
  // Payloads run from 0 to kMaxHeld + 9, ten more than the mailbox holds. The oldest ten, 0 to 9,
  // are discarded, so the first one handed over is 10.
  for (std::size_t i = 0; i < EventMailbox::kMaxHeld + 10; ++i) mailbox.post("notes-changed", i);
  Questions page;
  mailbox.ask(page.ask());
  ASSERT_EQ(page.answers.size(), 1u);
  EXPECT_EQ(page.answers[0].size(), EventMailbox::kMaxHeld);
  EXPECT_EQ(page.answers[0][0]["payload"], 10);
}

TEST(IconFile, PrefersTheInstalledIconThenTheSourceTree) {
  testing::TempConfig dir;
  const auto prefix = dir.root() / "usr";
  // The executable is never created: the lookup works from its path alone, going from
  // usr/bin/corvella to the icons under usr/share.
  const auto exe = prefix / "bin" / "corvella";
  const auto source = dir.root() / "src" / "icons";
  const auto installed = prefix / "share/icons/hicolor/48x48/apps/corvella.png";
  std::filesystem::create_directories(source);
  std::filesystem::create_directories(installed.parent_path());
  std::ofstream(source / "corvella-48.png") << "png";
  std::ofstream(source / "corvella-16.png") << "png";
  std::ofstream(installed) << "png";

  // Size 48 exists in both places and the installed one wins, 16 exists only in the source folder,
  // and 32 in neither, which gives nullopt and not a nearby size.
  EXPECT_EQ(findIconFile(exe, source, 48), installed);
  EXPECT_EQ(findIconFile(exe, source, 16), source / "corvella-16.png");
  EXPECT_EQ(findIconFile(exe, source, 32), std::nullopt);
}

}  // namespace
}  // namespace corvella
