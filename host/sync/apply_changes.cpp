#include "sync/apply_changes.h"

#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "core/tags.h"
#include "db/changeset_apply.h"
#include "sync/sync_store.h"
#include "sync/synced_tables.h"
#include "sync/tag_merge.h"

namespace corvella {
namespace {

constexpr const char* kDamagedPrefix = "damaged change file: ";

// The file itself is bad: it is refused whole and remembered, not tried again.
Error damagedFile(const std::string& why) {
  return Error{kDamagedPrefix + why, ErrorKind::kDamaged};
}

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

Result<Columns> columnsOf(Context& c, const std::string& table) {
  if (auto found = c.columns.find(table); found != c.columns.end()) return found->second;
  Columns cols;
  CV_ASSIGN(info, c.db.query("SELECT cid, name FROM pragma_table_info(?)", {table}));
  while (true) {
    CV_ASSIGN(row, info.step());
    if (!row) break;
    int cid = static_cast<int>(info.columnInt(0));
    std::string_view name = info.columnText(1);
    if (name == "updated_at") cols.updatedAt = cid;
    if (name == "title") cols.title = cid;
    if (name == "content") cols.content = cid;
    if (name == "tags") cols.tags = cid;
  }
  return c.columns.emplace(table, cols).first->second;
}

// What this machine knows of a row's last change: its own `updated_at` where
// the table has one and the row is here, else the recorded change.
Result<Stamp> localStamp(Context& c, const std::string& table, const std::string& id,
                         const Value* updatedAt) {
  Stamp stamp{"", c.self};
  {
    CV_ASSIGN(rows, c.db.prepared("SELECT at, device FROM sync_rows WHERE tbl = ? AND pk = ?",
                                  {table, id}));
    CV_ASSIGN(found, rows.step());
    if (found) stamp = {comparable(rows.columnText(0)), std::string(rows.columnText(1))};
  }
  if (updatedAt && !updatedAt->isNull()) stamp.at = comparable(updatedAt->text());
  return stamp;
}

// Tags changed on both sides keep what each side added (and lose what each
// removed) whichever change wins the row. Answers the tags to store when they
// differ from what the winner leaves. Every machine resolving the conflict
// computes the same, so the result is not sent on.
Result<std::optional<std::string>> mergedTags(const Change& change, int op, int column, const std::vector<Value>& local,
                                              const std::vector<Value>& remote, bool theirsWins) {
  std::optional<std::vector<std::string>> base;
  if (op == SQLITE_UPDATE) {
    CV_ASSIGN(old, change.oldRow());
    if (static_cast<std::size_t>(column) < old.size() && !old[column].absent()) base = readTags(old[column].text());
  }
  const std::string ours = local[column].text(), theirs = remote[column].text();
  const std::string& winner = theirsWins ? theirs : ours;
  std::string merged = encodeTags(mergeTags(base, readTags(winner), readTags(theirsWins ? ours : theirs)));
  if (merged == winner) return std::optional<std::string>();
  return std::optional<std::string>(std::move(merged));
}

Result<ConflictAnswer> onConflict(Context& c, ConflictKind kind, const Change& change) {
  if (kind == ConflictKind::kForeignKey) return ConflictAnswer::kOmit;  // no one row to name
  CV_ASSIGN(op, change.op());
  const std::string& table = op.table;
  CV_ASSIGN(remote, op.op == SQLITE_DELETE ? change.oldRow() : change.newRow());
  std::string id = remote[0].text();
  if (kind == ConflictKind::kConstraint) {
    c.omitted.emplace(table, id);
    return ConflictAnswer::kOmit;
  }
  CV_ASSIGN(cols, columnsOf(c, table));
  Stamp theirs{comparable(c.file.at), c.file.device};
  if (op.op != SQLITE_DELETE && cols.updatedAt >= 0 && hasUpdatedAt(table) &&
      !remote[cols.updatedAt].isNull())
    theirs.at = comparable(remote[cols.updatedAt].text());

  if (kind == ConflictKind::kNotFound) {
    // Gone here. A delete has nothing left to do; an edit later than the
    // delete here brings the row back whole.
    CV_ASSIGN(ours, localStamp(c, table, id, nullptr));
    if (op.op == SQLITE_UPDATE && theirs > ours) {
      SqlArgs row;
      for (const Value& v : remote) row.push_back(v.toSql());
      c.restored.emplace_back(table, std::move(row));
    } else {
      c.omitted.emplace(table, id);
    }
    return ConflictAnswer::kOmit;
  }

  // The row here differs from what the other machine changed from.
  CV_ASSIGN(local, change.conflictingRow());
  CV_ASSIGN(ours,
            localStamp(c, table, id,
                       hasUpdatedAt(table) && cols.updatedAt >= 0 ? &local[cols.updatedAt] : nullptr));
  bool theirsWins = theirs > ours;
  if (table == "notes" && op.op != SQLITE_DELETE && cols.title >= 0 && cols.content >= 0) {
    const auto& loser = theirsWins ? local : remote;
    const auto& winner = theirsWins ? remote : local;
    if (loser[cols.title].text() != winner[cols.title].text() ||
        loser[cols.content].text() != winner[cols.content].text()) {
      std::string at = cols.updatedAt >= 0 && !loser[cols.updatedAt].isNull()
                           ? loser[cols.updatedAt].text()
                           : std::string();
      c.lost.push_back({id, loser[cols.title].text(), loser[cols.content].text(), at});
    }
  }
  if (table == "notes" && cols.tags >= 0 && static_cast<std::size_t>(cols.tags) < remote.size() &&
      static_cast<std::size_t>(cols.tags) < local.size() && !remote[cols.tags].absent()) {
    CV_ASSIGN(merged, mergedTags(change, op.op, cols.tags, local, remote, theirsWins));
    if (merged) c.mergedTags.emplace_back(id, std::move(*merged));
  }
  if (!theirsWins) c.omitted.emplace(table, id);
  return theirsWins ? ConflictAnswer::kReplace : ConflictAnswer::kOmit;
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
    CV_ASSIGN(version,
              c.db.prepared("INSERT OR IGNORE INTO note_versions "
                            "(id, note_id, title, content, created_at) VALUES (?, ?, ?, ?, ?)",
                            {id, lost.noteId, lost.title, lost.content, at}));
    CV_TRY(version.step());
    CV_ASSIGN(conflict, c.db.prepared("INSERT OR IGNORE INTO sync_conflicts "
                                      "(version_id, note_id, at) VALUES (?, ?, ?)",
                                      {id, lost.noteId, when}));
    CV_TRY(conflict.step());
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
    std::string sql = "INSERT OR REPLACE INTO \"" + table + "\" (" + names + ") VALUES (" + marks + ")";
    CV_ASSIGN(insert, c.db.prepared(sql.c_str(), row));
    auto restored = insert.step();
    if (!restored && restored.error().kind == ErrorKind::kConstraint)
      return damagedFile("a row that breaks the rules of " + table);
    CV_TRY(restored);
  }
  return {};
}

Result<void> storeMergedTags(Context& c) {
  for (const auto& [id, tags] : c.mergedTags) {
    CV_ASSIGN(update, c.db.prepared("UPDATE notes SET tags = ? WHERE id = ?", {tags, id}));
    CV_TRY(update.step());
  }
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
    CV_TRY(stampRow(c.db, row.table, row.key, c.file.at, c.file.device));
  }
  return changed;
}

// A file can change only what a machine's own session records: the user's tables.
bool isSyncedTable(std::string_view table) {
  for (const char* name : kSyncedTables)
    if (table == name) return true;
  return false;
}

}  // namespace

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
  ChangesetHandlers handlers{
      isSyncedTable, [&c](ConflictKind kind, const Change& change) {
        return onConflict(c, kind, change);
      }};
  if (auto applied = applyChangeset(db, file.changeset, handlers); !applied)
    return applied.error().kind == ErrorKind::kDamaged ? damagedFile("unreadable changeset")
                                                       : applied.error();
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
