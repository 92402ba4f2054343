#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db/value.h"

namespace corvella {

// Writes SQLite's changeset format by hand, for changes the session cannot
// give: updates that carry every column, and a whole table as inserts.
class ChangesetWriter {
 public:
  // Starts a table's changes; `primaryKey` holds one byte per column as
  // sqlite3changeset_pk gives it.
  void table(std::string_view name, const std::vector<unsigned char>& primaryKey);
  // One change: op is SQLITE_INSERT, SQLITE_UPDATE or SQLITE_DELETE; an
  // insert has only `after`, a delete only `before`.
  void change(int op, const std::vector<Value>& before, const std::vector<Value>& after);

  bool empty() const { return changes_ == 0; }
  const std::string& bytes() const { return out_; }

 private:
  void record(const std::vector<Value>& values);
  void value(const Value& v);
  void varint(std::uint64_t n);

  std::string out_;
  std::size_t changes_ = 0;
};

}  // namespace corvella
