/*
 * Owns a private copy of one SQLite value and reads it as a C++ type or as a value ready to bind.
 * A null pointer stands for an absent value, so the readers test for it before they call SQLite.
 */
#include "db/value.h"

namespace corvella {

Result<Value> Value::copyOf(sqlite3_value* value) {
  if (!value) return Value();
  sqlite3_value* copy = sqlite3_value_dup(value);
  if (!copy) return Error{"copy a value: out of memory"};
  return Value(copy);
}

// Freeing null does nothing, so absent and moved-from values need no test here.
Value::~Value() {
  sqlite3_value_free(value_);
}

Value& Value::operator=(Value&& other) noexcept {
  // Without this test, moving a value onto itself would free it and leave it absent.
  if (this != &other) {
    sqlite3_value_free(value_);
    value_ = other.value_;
    other.value_ = nullptr;
  }
  return *this;
}

ValueType Value::type() const {
  if (!value_) return ValueType::kAbsent;
  switch (sqlite3_value_type(value_)) {
    case SQLITE_INTEGER:
      return ValueType::kInteger;
    case SQLITE_FLOAT:
      return ValueType::kFloat;
    case SQLITE_TEXT:
      return ValueType::kText;
    case SQLITE_BLOB:
      return ValueType::kBlob;
    default:
      return ValueType::kNull;
  }
}

std::string Value::text() const {
  const unsigned char* text = value_ ? sqlite3_value_text(value_) : nullptr;
  // The length is asked for after the text, since reading as text may convert the value: integer
  // 42 becomes "42", 2 bytes.
  return text ? std::string(reinterpret_cast<const char*>(text),
                            static_cast<std::size_t>(sqlite3_value_bytes(value_)))
              : std::string();
}

// The view points into this value's memory, so it must not outlive the value or an assignment to
// it.
std::string_view Value::blob() const {
  const void* bytes = value_ ? sqlite3_value_blob(value_) : nullptr;
  return bytes ? std::string_view(static_cast<const char*>(bytes),
                                  static_cast<std::size_t>(sqlite3_value_bytes(value_)))
               : std::string_view();
}

SqlValue Value::toSql() const {
  switch (type()) {
    case ValueType::kInteger:
      return integer();
    case ValueType::kFloat:
      return real();
    case ValueType::kAbsent:
    case ValueType::kNull:
      return nullptr;
    default:
      return text();
  }
}

}  // namespace corvella
