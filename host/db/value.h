#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "core/result.h"
#include "db/database.h"

namespace corvella {

// The types a SQLite value has, and kAbsent for a column a change does not
// carry (an update leaves out the columns it did not change).
enum class ValueType { kAbsent, kNull, kInteger, kFloat, kText, kBlob };

// A copy of one SQLite value, owned, so it outlives the row, statement or
// changeset iterator it was read from.
class Value {
 public:
  Value() = default;  // absent
  // Copies `value` (null for absent); fails only when memory runs out.
  static Result<Value> copyOf(sqlite3_value* value);
  ~Value();
  Value(Value&& other) noexcept : value_(other.value_) { other.value_ = nullptr; }
  Value& operator=(Value&& other) noexcept;
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;
  Result<Value> copy() const { return copyOf(value_); }

  ValueType type() const;
  bool absent() const { return value_ == nullptr; }
  // Absent or SQL NULL: nothing to compare.
  bool isNull() const { return type() == ValueType::kAbsent || type() == ValueType::kNull; }
  std::int64_t integer() const { return value_ ? sqlite3_value_int64(value_) : 0; }
  double real() const { return value_ ? sqlite3_value_double(value_) : 0; }
  // The value as text ("" for absent or NULL); a blob's bytes as they are.
  std::string text() const;
  std::string_view blob() const;
  // For binding: a blob goes as text, as the synced tables hold no blobs.
  SqlValue toSql() const;

 private:
  explicit Value(sqlite3_value* owned) : value_(owned) {}
  sqlite3_value* value_ = nullptr;
};

}  // namespace corvella
