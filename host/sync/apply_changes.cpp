#include "sync/apply_changes.h"

#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "core/tags.h"
#include "sync/sync_store.h"
#include "sync/synced_tables.h"
#include "sync/tag_merge.h"

namespace corvella {
namespace {

constexpr const char* kDamagedPrefix = "damaged change file: ";

// When and where a row last changed, compared as a pair.
struct Stamp {
  std::string at;  // comparable form
  std::string device;
  auto operator<=>(const Stamp&) const = default;
};

// Host stamps have whole seconds, the UI's milliseconds: both become
// "YYYY-MM-DDTHH:MM:SS" and nine digits of fraction, which compare as text.
std::string comparable(std::string_view iso) {
  if (iso.size() < 19) return std::string(iso);
  std::string out(iso.substr(0, 19));
  std::string fraction;
  if (iso.size() > 20 && iso[19] == '.')
    for (std::size_t i = 20; i < iso.size() && std::isdigit(static_cast<unsigned char>(iso[i]));
         ++i)
      fraction += iso[i];
  fraction.resize(9, '0');
  return out + fraction;
}

std::string text(sqlite3_value* v) {
  const unsigned char* t = v ? sqlite3_value_text(v) : nullptr;
  return t ? std::string(reinterpret_cast<const char*>(t),
                         static_cast<std::size_t>(sqlite3_value_bytes(v)))
           : std::string();
}

bool isNull(sqlite3_value* v) {
  return !v || sqlite3_value_type(v) == SQLITE_NULL;
}

SqlValue toSql(sqlite3_value* v) {
  switch (v ? sqlite3_value_type(v) : SQLITE_NULL) {
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
      return sqlite3_value_double(v);
    case SQLITE_NULL:
      return nullptr;
    default:
      return text(v);
  }
}

// Where the columns a conflict looks at sit in each table.
struct Columns {
  int updatedAt = -1, title = -1, content = -1, tags = -1;
};

struct LostText {
  std::string noteId, title, content, at;
};

struct Context {
  Database& db;
  const ChangeFile& file;
  const std::string& self;
  std::map<std::string, Columns> columns;
  std::set<std::pair<std::string, std::string>> omitted;
  std::vector<std::pair<std::string, SqlArgs>>
      restored;  // rows deleted here that a later edit brings back
  std::vector<LostText> lost;
  std::vector<std::string> notes;  // changed here, for the open editors
  std::vector<std::pair<std::string, std::string>> mergedTags;  // note id, tags to store
};

const Columns& columnsOf(Context& c, const std::string& table) {
  auto found = c.columns.find(table);
  if (found != c.columns.end()) return found->second;
  Columns cols;
  if (auto info = c.db.query("SELECT cid, name FROM pragma_table_info(?)", {table})) {
    while (auto row = info->step()) {
      if (!*row) break;
      int cid = static_cast<int>(info->columnInt(0));
      std::string_view name = info->columnText(1);
      if (name == "updated_at") cols.updatedAt = cid;
      if (name == "title") cols.title = cid;
      if (name == "content") cols.content = cid;
      if (name == "tags") cols.tags = cid;
    }
  }
  return c.columns.emplace(table, cols).first->second;
}

// What this machine knows of a row's last change: its own `updated_at` where
// the table has one and the row is here, else the recorded change.
Stamp localStamp(Context& c, const std::string& table, const std::string& id,
                 sqlite3_value* updatedAt) {
  Stamp stamp{"", c.self};
  if (auto rows =
          c.db.query("SELECT at, device FROM sync_rows WHERE tbl = ? AND pk = ?", {table, id})) {
    if (auto row = rows->step(); row && *row)
      stamp = {comparable(rows->columnText(0)), std::string(rows->columnText(1))};
  }
  if (!isNull(updatedAt)) stamp.at = comparable(text(updatedAt));
  return stamp;
}

std::optional<std::string> mergedTags(sqlite3_changeset_iter* iter, int op, int column,
                                      const std::vector<sqlite3_value*>& local,
                                      const std::vector<sqlite3_value*>& remote, bool theirsWins);

int onConflict(void* context, int kind, sqlite3_changeset_iter* iter) {
  auto& c = *static_cast<Context*>(context);
  const char* tableName = nullptr;
  int count = 0, op = 0, indirect = 0;
  sqlite3changeset_op(iter, &tableName, &count, &op, &indirect);
  std::string table = tableName;
  std::vector<sqlite3_value*> remote(static_cast<std::size_t>(count), nullptr);
  for (int i = 0; i < count; ++i) {
    if (op == SQLITE_DELETE)
      sqlite3changeset_old(iter, i, &remote[i]);
    else
      sqlite3changeset_new(iter, i, &remote[i]);
  }
  std::string id = text(remote[0]);
  if (kind == SQLITE_CHANGESET_CONSTRAINT || kind == SQLITE_CHANGESET_FOREIGN_KEY) {
    c.omitted.emplace(table, id);
    return SQLITE_CHANGESET_OMIT;
  }
  const Columns& cols = columnsOf(c, table);
  Stamp theirs{comparable(c.file.at), c.file.device};
  if (op != SQLITE_DELETE && cols.updatedAt >= 0 && hasUpdatedAt(table) &&
      !isNull(remote[cols.updatedAt]))
    theirs.at = comparable(text(remote[cols.updatedAt]));

  if (kind == SQLITE_CHANGESET_NOTFOUND) {
    // Gone here. A delete has nothing left to do; an edit later than the
    // delete here brings the row back whole.
    if (op == SQLITE_UPDATE && theirs > localStamp(c, table, id, nullptr)) {
      SqlArgs row;
      for (sqlite3_value* v : remote) row.push_back(toSql(v));
      c.restored.emplace_back(table, std::move(row));
    } else {
      c.omitted.emplace(table, id);
    }
    return SQLITE_CHANGESET_OMIT;
  }

  // The row here differs from what the other machine changed from.
  std::vector<sqlite3_value*> local(static_cast<std::size_t>(count), nullptr);
  for (int i = 0; i < count; ++i) sqlite3changeset_conflict(iter, i, &local[i]);
  Stamp ours = localStamp(
      c, table, id, hasUpdatedAt(table) && cols.updatedAt >= 0 ? local[cols.updatedAt] : nullptr);
  bool theirsWins = theirs > ours;
  if (table == "notes" && op != SQLITE_DELETE && cols.title >= 0 && cols.content >= 0) {
    const auto& loser = theirsWins ? local : remote;
    const auto& winner = theirsWins ? remote : local;
    if (text(loser[cols.title]) != text(winner[cols.title]) ||
        text(loser[cols.content]) != text(winner[cols.content])) {
      std::string at = cols.updatedAt >= 0 && !isNull(loser[cols.updatedAt])
                           ? text(loser[cols.updatedAt])
                           : std::string();
      c.lost.push_back({id, text(loser[cols.title]), text(loser[cols.content]), at});
    }
  }
  if (table == "notes" && cols.tags >= 0 && cols.tags < count && remote[cols.tags])
    if (auto merged = mergedTags(iter, op, cols.tags, local, remote, theirsWins))
      c.mergedTags.emplace_back(id, std::move(*merged));
  if (!theirsWins) c.omitted.emplace(table, id);
  return theirsWins ? SQLITE_CHANGESET_REPLACE : SQLITE_CHANGESET_OMIT;
}

// Tags changed on both sides keep what each side added (and lose what each
// removed) whichever change wins the row. Answers the tags to store when they
// differ from what the winner leaves. Every machine resolving the conflict
// computes the same, so the result is not sent on.
std::optional<std::string> mergedTags(sqlite3_changeset_iter* iter, int op, int column,
                                      const std::vector<sqlite3_value*>& local,
                                      const std::vector<sqlite3_value*>& remote, bool theirsWins) {
  std::optional<std::vector<std::string>> base;
  sqlite3_value* old = nullptr;
  if (op == SQLITE_UPDATE && sqlite3changeset_old(iter, column, &old) == SQLITE_OK && old)
    base = readTags(text(old));
  const std::string ours = text(local[column]), theirs = text(remote[column]);
  const std::string& winner = theirsWins ? theirs : ours;
  std::string merged =
      encodeTags(mergeTags(base, readTags(winner), readTags(theirsWins ? ours : theirs)));
  if (merged == winner) return std::nullopt;
  return merged;
}

// The same lost text gives the same version id on every machine, so it is
// kept once however many machines resolve the conflict.
std::string versionId(const LostText& lost) {
  std::string hex =
      sha256Hex(lost.noteId + '\n' + lost.at + '\n' + lost.title + '\n' + lost.content);
  hex[12] = '4';  // shaped as a version-4 UUID
  hex[16] = "89ab"[hex[16] % 4];
  return hex.substr(0, 8) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4) + '-' +
         hex.substr(16, 4) + '-' + hex.substr(20, 12);
}

// `when` is the conflicting change's moment, also for a lost text that had no stamp of its own.
Result<void> keepLostTexts(Context& c, const std::string& when) {
  for (const LostText& lost : c.lost) {
    std::string id = versionId(lost);
    std::string at = lost.at.empty() ? when : lost.at;
    CV_TRY(
        c.db.run("INSERT OR IGNORE INTO note_versions (id, note_id, title, content, created_at) "
                 "VALUES (?, ?, ?, ?, ?)",
                 {id, lost.noteId, lost.title, lost.content, at}));
    CV_TRY(
        c.db.run("INSERT OR IGNORE INTO sync_conflicts (version_id, note_id, at) VALUES (?, ?, ?)",
                 {id, lost.noteId, when}));
  }
  return {};
}

// A row that breaks the table's rules (a missing required value) is the file's
// fault, not the disk's: the file is refused rather than tried on every pass.
Result<void> restoreRows(Context& c) {
  for (auto& [table, row] : c.restored) {
    // By name: a file from a machine without the newest columns carries
    // fewer values, and those columns take their defaults.
    std::string names, marks;
    {
      CV_ASSIGN(columns, c.db.query("SELECT name FROM pragma_table_info(?) ORDER BY cid LIMIT ?",
                                    {table, static_cast<std::int64_t>(row.size())}));
      while (true) {
        CV_ASSIGN(more, columns.step());
        if (!more) break;
        names += (names.empty() ? "\"" : ", \"") + std::string(columns.columnText(0)) + "\"";
        marks += marks.empty() ? "?" : ", ?";
      }
    }
    auto restored = c.db.run(
        "INSERT OR REPLACE INTO \"" + table + "\" (" + names + ") VALUES (" + marks + ")", row);
    if (!restored && (sqlite3_errcode(c.db.rawHandle()) & 0xff) == SQLITE_CONSTRAINT)
      return Error{std::string(kDamagedPrefix) + "a row that breaks the rules of " + table};
    CV_TRY(restored);
  }
  return {};
}

Result<void> storeMergedTags(Context& c) {
  for (const auto& [id, tags] : c.mergedTags)
    CV_TRY(c.db.run("UPDATE notes SET tags = ? WHERE id = ?", {tags, id}));
  return {};
}

// Every row the file changed here now carries the file's moment; rows whose
// change was set aside keep their own.
Result<std::int64_t> stampRows(Context& c, const std::vector<ChangedRow>& rows) {
  std::int64_t changed = 0;
  for (const ChangedRow& row : rows) {
    if (c.omitted.count({row.table, row.key})) continue;
    ++changed;
    if (row.table == "notes") c.notes.push_back(row.key);
    CV_TRY(c.db.run(
        "INSERT INTO sync_rows (tbl, pk, at, device) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (tbl, pk) DO UPDATE SET at = excluded.at, device = excluded.device",
        {row.table, row.key, c.file.at, c.file.device}));
  }
  return changed;
}

// Refuses a changeset naming tables other than the user's: a file can change
// only what a machine's own session records.
int onlySyncedTables(void*, const char* table) {
  for (const char* name : kSyncedTables)
    if (std::string_view(table) == name) return 1;
  return 0;
}

}  // namespace

bool isDamagedFileError(const Error& error) {
  return error.message.starts_with(kDamagedPrefix);
}

Result<Applied> applyChangeFile(Database& db, ChangeRecorder* recorder, const ChangeFile& file,
                                const std::vector<ChangedRow>& rows, const std::string& self,
                                const std::function<void()>& beforeCommit) {
  CV_ASSIGN(tx, db.begin());
  if (recorder) recorder->pause(true);
  struct Resume {
    ChangeRecorder* recorder;
    ~Resume() {
      if (recorder) recorder->pause(false);
    }
  } resume{recorder};

  Context c{db, file, self, {}, {}, {}, {}, {}};
  int rc = sqlite3changeset_apply_v2(db.rawHandle(), static_cast<int>(file.changeset.size()),
                                     const_cast<char*>(file.changeset.data()), onlySyncedTables,
                                     onConflict, &c, nullptr, nullptr, 0);
  if (rc == SQLITE_CORRUPT || rc == SQLITE_MISUSE)
    return Error{std::string(kDamagedPrefix) + "unreadable changeset"};
  if (rc != SQLITE_OK)
    return Error{std::string("apply changes: ") + sqlite3_errmsg(db.rawHandle())};
  CV_TRY(restoreRows(c));
  CV_TRY(storeMergedTags(c));
  // Lost texts are sent on like local writes: a machine sees only the
  // conflicts its own history met, and every machine should keep them all.
  if (recorder) recorder->pause(false);
  CV_TRY(keepLostTexts(c, file.at));
  CV_ASSIGN(changed, stampRows(c, rows));
  CV_TRY(db.run("INSERT OR IGNORE INTO sync_peers (device) VALUES (?)", {file.device}));
  CV_TRY(db.run("UPDATE sync_peers SET applied = ? WHERE device = ? AND applied < ?",
                {file.seq, file.device, file.seq}));
  CV_TRY(db.run("DELETE FROM sync_damaged WHERE device = ? AND seq = ?", {file.device, file.seq}));
  if (beforeCommit) beforeCommit();
  CV_TRY(tx.commit());
  return Applied{changed, static_cast<int>(c.lost.size()), std::move(c.notes)};
}

}  // namespace corvella
