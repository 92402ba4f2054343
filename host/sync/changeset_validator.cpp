/*
 * Walks a changeset's bytes from front to back and refuses it at the first thing out of place.
 * validateChangeset moves one Reader through them: a 'T' goes to readHeader, which picks the
 * TableShape for the changes that follow, and each change is then read as one or two records,
 * value by value. The shapes come from the caller, who can get them from syncedTableShapes. The
 * steps share the Reader's position, which is also the byte an error message names.
 */
#include "sync/changeset_validator.h"

#include <cstdint>
#include <optional>

#include "db/sqlite_session.h"
#include "sync/synced_tables.h"

namespace corvella {
namespace {

// The value types of a record: 0 (undefined) is refused, this program never writes it.
constexpr unsigned char kInteger = 1, kFloat = 2, kText = 3, kBlob = 4, kNull = 5;
// Lengths and counts above this never occur in a file we take (the file cap is below it),
// and SQLite reads varints of up to four bytes as a plain int.
constexpr std::uint64_t kMaxVarint = (std::uint64_t(1) << 28) - 1;
constexpr std::size_t kMaxTableName = 64;

// A cursor over bytes it does not own: the views it hands out point into the caller's buffer.
// Reads give nullopt instead of passing the end. A failed take() or cString() leaves the position
// alone, while a failed varint() may have moved it.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool atEnd() const { return pos_ == bytes_.size(); }
  std::size_t pos() const { return pos_; }
  std::size_t left() const { return bytes_.size() - pos_; }

  std::optional<unsigned char> byte() {
    if (atEnd()) return std::nullopt;
    return static_cast<unsigned char>(bytes_[pos_++]);
  }
  std::optional<std::string_view> take(std::size_t n) {
    // Compared with what is left, not added to pos_, since a huge n could overflow the sum.
    if (n > left()) return std::nullopt;
    std::string_view out = bytes_.substr(pos_, n);
    pos_ += n;
    return out;
  }
  // SQLite's varint, in its shortest form and at most four bytes.
  std::optional<std::uint64_t> varint() {
    std::uint64_t value = 0;
    for (int i = 0; i < 4; ++i) {
      auto b = byte();
      // A first byte of 0x80 would add only zero bits, a longer spelling of the same number.
      if (!b || (i == 0 && *b == 0x80)) return std::nullopt;
      // For example 0x81 0x00 gives (1 << 7) | 0 = 128. Four bytes of seven bits reach at most
      // 2^28 - 1, which is kMaxVarint.
      value = (value << 7) | (*b & 0x7f);
      if (!(*b & 0x80)) return value;
    }
    return std::nullopt;
  }
  // Up to the next zero byte, which is passed over.
  std::optional<std::string_view> cString(std::size_t max) {
    auto end = bytes_.find('\0', pos_);
    if (end == std::string_view::npos || end - pos_ > max) return std::nullopt;
    std::string_view out = bytes_.substr(pos_, end - pos_);
    pos_ = end + 1;
    return out;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

Error refused(const Reader& in, const std::string& why) {
  return Error{why + " at byte " + std::to_string(in.pos())};
}

// One value; the key column's text is kept in `key`.
Result<void> readValue(Reader& in, bool isKey, std::string& key) {
  auto type = in.byte();
  if (!type) return refused(in, "cut short");
  if (isKey && *type != kText) return refused(in, "a row key that is not text");
  switch (*type) {
    case kInteger:
    case kFloat:
      if (!in.take(8)) return refused(in, "cut short");
      return {};
    case kText:
    case kBlob: {
      auto length = in.varint();
      if (!length || *length > kMaxVarint) return refused(in, "an unreadable length");
      auto bytes = in.take(static_cast<std::size_t>(*length));
      if (!bytes) return refused(in, "a value longer than the file");
      if (isKey) key = std::string(*bytes);
      return {};
    }
    case kNull:
      return {};
    case 0:
      return refused(in, "a value left out");
    default:
      return refused(in, "an unknown value type " + std::to_string(*type));
  }
}

// A whole row: one value for each column.
Result<std::string> readRecord(Reader& in, const TableShape& table, std::size_t columns) {
  // A record has no length or end mark of its own: it is over when `columns` values have been
  // read, so the header's count decides where the next change begins.
  std::string key;
  for (std::size_t i = 0; i < columns; ++i) CV_TRY(readValue(in, table.primaryKey[i] != 0, key));
  return key;
}

// The table a header names; `named` is how many columns the file gives it.
Result<const TableShape*> readHeader(Reader& in, const std::vector<TableShape>& tables,
                                     std::size_t& named) {
  auto columns = in.varint();
  if (!columns || *columns == 0 || *columns > kMaxVarint)
    return refused(in, "an unreadable column count");
  // One flag byte a column follows, so a count above the bytes left cannot be met. This check is
  // also what lets the next line dereference take() without a test.
  if (*columns > in.left()) return refused(in, "cut short");
  std::string_view flags = *in.take(static_cast<std::size_t>(*columns));
  auto name = in.cString(kMaxTableName);
  if (!name) return refused(in, "an unreadable table name");
  const TableShape* table = nullptr;
  for (const TableShape& t : tables)
    if (t.name == *name) table = &t;
  if (!table) return refused(in, "changes to \"" + std::string(*name) + "\", which does not sync");
  // A file may name fewer columns than the table has, down to fewestColumns: with 10 columns of
  // which 2 came later, 8 to 10 pass and 7 or 11 are refused.
  if (*columns > table->primaryKey.size() || *columns < table->fewestColumns)
    return refused(in, "changes to " + table->name + " with " + std::to_string(*columns) +
                           " columns where it has " + std::to_string(table->primaryKey.size()));
  // Compares the flags with the same number of leading local ones; the range check above keeps
  // this view inside the vector.
  if (flags != std::string_view(reinterpret_cast<const char*>(table->primaryKey.data()),
                                static_cast<std::size_t>(*columns)))
    return refused(in, "changes to " + table->name + " keyed by other columns");
  named = static_cast<std::size_t>(*columns);
  return table;
}

}  // namespace

Result<std::vector<TableShape>> syncedTableShapes(Database& db) {
  std::vector<TableShape> shapes;
  for (const char* name : kSyncedTables) {
    TableShape shape{name, {}};
    std::size_t later = 0;
    CV_ASSIGN(info, db.query("SELECT pk, name FROM pragma_table_info(?) ORDER BY cid", {name}));
    while (true) {
      CV_ASSIGN(row, info.step());
      if (!row) break;
      // pk is 0 outside the key and otherwise the column's place in it, counted from 1, so a key
      // of one column gives the flag 1. ORDER BY cid keeps the flags in column order.
      shape.primaryKey.push_back(static_cast<unsigned char>(info.columnInt(0)));
      for (const LaterColumn& added : kLaterColumns)
        if (std::string_view(added.table) == name && info.columnText(1) == added.column) ++later;
    }
    if (shape.primaryKey.empty()) return Error{std::string("read the table ") + name + ": missing"};
    shape.fewestColumns = shape.primaryKey.size() - later;
    shapes.push_back(std::move(shape));
  }
  return shapes;
}

Result<std::vector<ChangedRow>> validateChangeset(std::string_view bytes,
                                                  const std::vector<TableShape>& tables) {
  Reader in(bytes);
  std::vector<ChangedRow> rows;
  // Points into `tables`; it and `columns` hold for every change up to the next header.
  const TableShape* table = nullptr;
  std::size_t columns = 0;
  while (!in.atEnd()) {
    unsigned char code = *in.byte();
    if (code == 'T') {
      CV_ASSIGN(next, readHeader(in, tables, columns));
      table = next;
      continue;
    }
    if (code != SQLITE_INSERT && code != SQLITE_UPDATE && code != SQLITE_DELETE)
      return refused(in, "an unknown change " + std::to_string(code));
    if (!table) return refused(in, "a change before any table");
    auto indirect = in.byte();
    if (!indirect || *indirect > 1) return refused(in, "an unreadable change");
    ChangedRow row{table->name, code, {}};
    // An update has the old record and then the new one, a delete only the old, an insert only the
    // new. The order of these two blocks is the order in the bytes.
    if (code != SQLITE_INSERT) {
      CV_ASSIGN(key, readRecord(in, *table, columns));
      row.key = std::move(key);
    }
    if (code != SQLITE_DELETE) {
      CV_ASSIGN(key, readRecord(in, *table, columns));
      // row.key still holds the old record's key here, so an update must name the same row twice
      // and a ChangedRow stands for exactly one key.
      if (code == SQLITE_UPDATE && key != row.key) return refused(in, "an update of a row's key");
      row.key = std::move(key);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace corvella
