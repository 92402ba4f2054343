/*
 * Checks the JSON call route of the browser host, from the HTTP body to the operation's answer.
 * Most tests use the fixture's call helper and compare the whole reply. The last one posts raw
 * bodies, to separate a malformed request, which gets status 400, from a well-formed call.
 */
#include <gtest/gtest.h>

#include "applock/app_lock.h"
#include "core/data_dir.h"
#include "web_fixture.h"

namespace corvella {
namespace {

using nlohmann::json;
using testing::WebServerTest;

TEST_F(WebServerTest, OperationsAnswerAsTheTableTypesThem) {
  struct Case {
    const char* op;
    json args;
    json result;        // when error is empty
    std::string error;
  };
  // A row with an error text expects failure, and its nullptr result is only a filler that is
  // never compared. CreateQuickNote, by contrast, really does answer null.
  const Case cases[] = {
      {"GetVersion", json::array(), "1.0.0", ""},
      {"IsAutostartEnabled", json::array(), false, ""},
      {"CreateQuickNote", {"from the browser"}, nullptr, ""},
      {"DBSelect", {"nope", ""}, nullptr, "unknown table: nope"},
      {"DBSelect", {"notes"}, nullptr, "DBSelect: argument 2 must be text"},
      {"Launch", json::array(), nullptr, "unknown operation: Launch"},
      {"GetClipboardText", json::array(), nullptr, "no clipboard in the browser host"},
  };
  for (const auto& c : cases) {
    json answer = call(c.op, c.args);
    if (c.error.empty()) {
      EXPECT_EQ(answer, (json{{"ok", true}, {"result", c.result}})) << c.op;
    } else {
      EXPECT_EQ(answer, (json{{"ok", false}, {"error", c.error}})) << c.op;
    }
  }
}

TEST_F(WebServerTest, TheLockHoldsUntilTheRightPassword) {
  // The lock has to be set before the first call, since everything up to the right password
  // depends on it.
  ASSERT_TRUE(SetAppLockPassword("", "secret").ok());
  const json locked = {{"ok", false}, {"error", "app is locked"}};
  // GetClipboardText has no clipboard to read in this host, yet it reports the lock here and its
  // own error only after unlocking. The lock is therefore checked before the operation runs.
  for (const char* op : {"GetClipperToken", "GetClipboardText", "PasteClipboardImage", "InsertImageDialog", "StoreImageFile"}) EXPECT_EQ(call(op, json::array()), locked) << op;
  EXPECT_EQ(call("DBSelect", {"notes", ""}), locked);
  EXPECT_EQ(call("CheckAppLockPassword", {"nope"}), (json{{"ok", true}, {"result", false}}));
  EXPECT_EQ(call("DBSelect", {"notes", ""}), locked);

  EXPECT_EQ(call("CheckAppLockPassword", {"secret"}), (json{{"ok", true}, {"result", true}}));
  EXPECT_EQ(call("DBSelect", {"notes", ""}), (json{{"ok", true}, {"result", "[]"}}));
  EXPECT_EQ(call("GetClipboardText", json::array())["error"], "no clipboard in the browser host");
  // Indexing a reply that lacks the key yields null, so a missing "ok" fails the comparison and
  // doesn't throw.
  EXPECT_EQ(call("GetClipperToken", json::array())["ok"], true);
}

TEST_F(WebServerTest, RowsComeBackAsTheBridgesText) {
  json answer = call("DBSelect", {"profiles", ""});
  // The reply is printed on failure, and the assertion stops the test before the next lines read a
  // result that isn't there.
  ASSERT_EQ(answer["ok"], true) << answer.dump();
  ASSERT_TRUE(answer["result"].is_string());
  // The rows are JSON text inside the JSON reply, so they need a second parse. A new database
  // already holds one profile, the local user's.
  json rows = json::parse(answer["result"].get<std::string>());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["id"], kLocalUserId);
}

TEST_F(WebServerTest, ABodyThatIsNotACallIsABadRequest) {
  struct Case {
    std::string body;
    std::string error;
  };
  // The checks go from the outside in: valid JSON, then an object, then a text op, then an array
  // of args. A missing op and a numeric one get the same message.
  const Case cases[] = {
      {"{", "bad request: body is not JSON"},
      {"[]", "bad request: body must be an object"},
      {R"({"args":[]})", "bad request: op must be text"},
      {R"({"op":5})", "bad request: op must be text"},
      {R"({"op":"GetVersion","args":"x"})", "bad request: args must be an array"},
  };
  for (const auto& c : cases) {
    auto res = client().Post("/api/call", session(), c.body, "application/json");
    // The result is false when no HTTP answer came at all, and reading its status would then be
    // invalid.
    ASSERT_TRUE(res) << c.body;
    EXPECT_EQ(res->status, 400) << c.body;
    EXPECT_EQ(json::parse(res->body), (json{{"ok", false}, {"error", c.error}})) << c.body;
  }
  // Without args a call has none.
  auto res = client().Post("/api/call", session(), R"({"op":"GetVersion"})", "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(json::parse(res->body)["result"], "1.0.0");
}

}  // namespace
}  // namespace corvella
