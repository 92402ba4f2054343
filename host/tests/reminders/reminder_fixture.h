/*
 * Gives the reminder tests a row type, an app whose database they fill directly, and helpers that
 * turn Berlin wall-clock times into time points. A test adds rows with add, moves the clock, runs
 * the code under test, then reads the result back with row and takeEvents. Rows bypass the app's
 * own validation, so a test can store dates, times and stamps that do not parse.
 */
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "core/data_dir.h"
#include "support/app_fixture.h"
#include "support/scoped_env.h"

namespace corvella::testing {

inline bool operator==(const FakeShell::Event& a, const FakeShell::Event& b) {
  return a.name == b.name && a.payload == b.payload;
}
inline void PrintTo(const FakeShell::Event& e, std::ostream* out) {
  *out << e.name << " " << e.payload.dump();
}

// A reminders row as the tests write and read it.
struct ReminderRow {
  std::string id;
  std::string date;
  std::string time;
  std::string repeat = "none";
  std::optional<std::string> notifiedAt = std::nullopt;
  int completed = 0;
  std::string text = "Call Ana";
};

// An App with a recording window, a real database and a moved clock, in Berlin time.
class ReminderTest : public AppTest {
 protected:
  void add(const ReminderRow& r) {
    // An unset notifiedAt is bound as SQL NULL, which differs from an empty stamp; row keeps the
    // two apart in the same way.
    SqlValue notified = r.notifiedAt ? SqlValue(*r.notifiedAt) : SqlValue(nullptr);
    auto done = app.db()->run(
        "INSERT INTO reminders (id, text, date, time, user_id, repeat, notified_at, completed) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {r.id, r.text, r.date, r.time, std::string(kLocalUserId), r.repeat, notified,
         std::int64_t{r.completed}});
    ASSERT_TRUE(done.ok()) << done.error().message;
  }

  ReminderRow row(const std::string& id) {
    auto rows = app.db()->query(
        "SELECT date, time, repeat, notified_at, completed, text FROM reminders WHERE id = ?",
        {id});
    EXPECT_TRUE(rows.ok());
    // A missing row gives a default ReminderRow with an empty id. A failed query also records a
    // test failure on the line above.
    if (!rows || !rows->step().value()) return {};
    ReminderRow r{id, std::string(rows->columnText(0)), std::string(rows->columnText(1)),
                  std::string(rows->columnText(2))};
    if (!rows->columnIsNull(3)) r.notifiedAt = std::string(rows->columnText(3));
    r.completed = static_cast<int>(rows->columnInt(4));
    r.text = std::string(rows->columnText(5));
    return r;
  }

  // A wall-clock moment in the test's zone.
  static TimePoint local(int y, int mo, int d, int h, int mi, int s = 0) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    // A negative value lets mktime work out from the zone whether summer time applies, so
    // local(2026, 3, 29, 9, 0) is 07:00 UTC.
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
  }

  // Returns the events so far and leaves the list empty, so each check sees just what happened
  // since the last take.
  std::vector<FakeShell::Event> takeEvents() { return std::exchange(shell.events, {}); }

  ScopedTimeZone zone{"Europe/Berlin"};
};

}  // namespace corvella::testing
