#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/clock.h"
#include "db/database.h"
#include "db/open_db.h"
#include "support/scoped_env.h"
#include "support/temp_config.h"
#include "sync/synced_tables.h"
#include "sync/syncer.h"

namespace corvella::testing {

namespace fs = std::filesystem;

// One computer: its own data folder and database, and its copy of the sync
// folder, which the test's "engine" keeps in step with the other's.
struct Machine {
  explicit Machine(std::string n) : name(std::move(n)) {}
  std::string name;
  fs::path home;    // its $XDG_CONFIG_HOME
  fs::path folder;  // its copy of the sync folder
  std::unique_ptr<Database> db;
  std::unique_ptr<Syncer> sync;
};

class SyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (Machine* m : {&a, &b}) {
      m->home = config.root() / m->name;
      m->folder = config.root() / ("sync-" + m->name);
      fs::create_directories(m->folder);
      open(*m);
    }
  }

  void open(Machine& m) {
    m.sync.reset();
    m.db.reset();
    ScopedEnv home("XDG_CONFIG_HOME", m.home.string());
    auto db = openDB(clock);
    ASSERT_TRUE(db.ok()) << db.error().message;
    m.db = std::move(*db);
    // The folder key in a file of the machine's own data folder, never the
    // desktop's keyring; and a cheap key derivation, since tests make many.
    m.sync = std::make_unique<Syncer>(*m.db, clock, attachments(m),
                                      fileKeyStore(m.home / "Corvella"));
    m.sync->kdfCost = KdfCost::interactive();
    auto loaded = m.sync->load();
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
  }

  fs::path dbFile(const Machine& m) const { return m.home / "Corvella" / "corvella.db"; }
  static fs::path attachments(const Machine& m) { return m.home / "Corvella" / "attachments"; }

  void startBoth() {
    for (Machine* m : {&a, &b}) {
      auto started = m->sync->start(m->folder, m->name);
      ASSERT_TRUE(started.ok()) << started.error().message;
    }
  }

  // Runs statements in one transaction at the given moment, as the app writes.
  void write(Machine& m, TimePoint at, const std::string& sql, const SqlArgs& args = {}) {
    clock.set(at);
    auto tx = m.db->begin();
    ASSERT_TRUE(tx.ok()) << tx.error().message;
    auto ran = m.db->run(sql, args);
    ASSERT_TRUE(ran.ok()) << sql << ": " << ran.error().message;
    ASSERT_TRUE(tx->commit().ok());
  }

  SyncPass pass(Machine& m) {
    auto done = m.sync->syncNow();
    EXPECT_TRUE(done.ok()) << m.name << ": " << done.error().message;
    return done ? *done : SyncPass{};
  }

  // What an engine does: every finished file of one copy appears in the other.
  static void carry(const Machine& from, const Machine& to) {
    fs::path source = from.folder / "corvella";
    if (!fs::exists(source)) return;  // nothing sent yet
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
      fs::path target = to.folder / "corvella" / fs::relative(entry.path(), source);
      if (entry.is_directory()) {
        fs::create_directories(target);
      } else {
        fs::path temp =
            target.parent_path() / (".syncthing." + target.filename().string() + ".tmp");
        fs::copy_file(entry.path(), temp, fs::copy_options::overwrite_existing);
        fs::rename(temp, target);
      }
    }
  }

  // Both machines send, the engine carries both ways, both apply.
  void exchange() {
    pass(a);
    pass(b);
    carry(a, b);
    carry(b, a);
    pass(a);
    pass(b);
  }

  // Every synced table's rows, in key order, as text.
  std::string dump(Machine& m) {
    std::string out;
    for (const char* table : kSyncedTables) {
      auto rows = m.db->query(std::string("SELECT * FROM ") + table + " ORDER BY id");
      EXPECT_TRUE(rows.ok());
      if (!rows) continue;
      while (true) {
        auto row = rows->step();
        if (!row || !*row) break;
        out += table;
        for (int i = 0; i < rows->columnCount(); ++i)
          out += rows->columnIsNull(i) ? std::string("|<null>")
                                       : "|" + std::string(rows->columnText(i));
        out += "\n";
      }
    }
    return out;
  }

  // Where `in`'s copy of the folder holds `from`'s change files.
  fs::path changesOf(Machine& from, Machine& in) {
    return in.folder / "corvella" / "changes" / from.sync->status()["device"].get<std::string>();
  }
  static void put(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

  std::string text(Machine& m, const std::string& sql, const SqlArgs& args = {}) {
    auto rows = m.db->query(sql, args);
    if (!rows) return "error: " + rows.error().message;
    auto row = rows->step();
    if (!row || !*row) return "<no row>";
    return rows->columnIsNull(0) ? "<null>" : std::string(rows->columnText(0));
  }

  std::int64_t count(Machine& m, const std::string& sql, const SqlArgs& args = {}) {
    auto n = m.db->scalar(sql, args);
    EXPECT_TRUE(n.ok()) << sql;
    return n ? *n : -1;
  }

  TempConfig config;
  ManualClock clock{fixedNow()};
  Machine a{"laptop"}, b{"desktop"};
};

// A note row with the columns a conflict looks at.
inline std::string insertNote() {
  return "INSERT INTO notes (id, title, content, user_id, created_at, updated_at) "
         "VALUES (?, ?, ?, 'u', '2026-03-10T12:00:00Z', ?)";
}

}  // namespace corvella::testing
