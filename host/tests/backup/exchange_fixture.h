#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "core/data_dir.h"
#include "dbapi/bridge.h"
#include "support/app_fixture.h"

namespace corvella::testing {

// A shell that also remembers the options of the last dialog it showed.
class DialogShell : public FakeShell {
 public:
  std::string saveFileDialog(const DialogOptions& o) override {
    return last = o, FakeShell::saveFileDialog(o);
  }
  std::string openFileDialog(const DialogOptions& o) override {
    return last = o, FakeShell::openFileDialog(o);
  }
  std::string folderDialog(const DialogOptions& o) override {
    return last = o, FakeShell::folderDialog(o);
  }
  DialogOptions last;
};

// An App with a real database and a dialog-recording window, on UTC local time
// so that dates in file names are fixed.
class ExchangeTest : public AppTest {
 protected:
  void SetUp() override {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    AppTest::SetUp();
    app.setCtx(&dialogs);
  }

  Database& db() { return *app.db(); }
  QueryBridge bridge() { return QueryBridge(db(), clock); }

  // Stores rows through the bridge; the test fails when they are refused.
  void insert(const char* table, const nlohmann::json& rows) {
    auto stored = bridge().insert(table, *readRows(rows));
    ASSERT_TRUE(stored.ok()) << table << ": " << stored.error().message;
  }

  std::int64_t count(const std::string& sql, const SqlArgs& args = {}) {
    auto n = db().scalar(sql, args);
    EXPECT_TRUE(n.ok()) << sql << ": " << n.error().message;
    return n ? *n : -1;
  }

  std::string text(const std::string& sql, const SqlArgs& args = {}) {
    auto rows = db().query(sql, args);
    if (!rows) return "error: " + rows.error().message;
    auto row = rows->step();
    if (!row || !*row) return "<no row>";
    return rows->columnIsNull(0) ? "<null>" : std::string(rows->columnText(0));
  }

  std::filesystem::path file(const std::string& name) { return config.root() / name; }

  void write(const std::filesystem::path& path, const std::string& bytes) {
    ASSERT_TRUE(writeFile(path, bytes, std::filesystem::perms(0644)).ok()) << path;
  }

  std::string read(const std::filesystem::path& path) {
    auto bytes = readFile(path);
    EXPECT_TRUE(bytes.ok()) << path;
    return bytes ? *bytes : std::string();
  }

  std::vector<std::string> toastBodies() {
    std::vector<std::string> bodies;
    for (const Toast& t : notifier.toasts) {
      EXPECT_EQ(t.title, "Corvella");
      EXPECT_EQ(t.appId, "Corvella");
      bodies.push_back(t.body);
    }
    return bodies;
  }

  // The events sent, progress reports left out (progress() has them).
  std::vector<std::string> events() {
    std::vector<std::string> names;
    for (const auto& e : dialogs.events)
      if (e.name != "exchange-progress") names.push_back(e.name);
    return names;
  }

  // The progress reports sent, as "done/total" with a final "!" once finished,
  // and "|" where another event came between them.
  std::string progress() {
    std::string out;
    for (const auto& e : dialogs.events) {
      if (e.name != "exchange-progress") {
        out += "|";
        continue;
      }
      if (!out.empty() && out.back() != '|') out += " ";
      out += std::to_string(e.payload["done"].get<int>()) + "/" +
             std::to_string(e.payload["total"].get<int>()) +
             (e.payload["finished"].get<bool>() ? "!" : "");
    }
    return out;
  }

  std::string progressTask() {
    for (const auto& e : dialogs.events)
      if (e.name == "exchange-progress") return e.payload["task"].get<std::string>();
    return "";
  }

  DialogShell dialogs;
};

}  // namespace corvella::testing
