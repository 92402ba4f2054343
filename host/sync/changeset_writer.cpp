/*
 * Builds a changeset by appending to one string. The caller names a table first and then gives its
 * changes, which belong to that table until the next header. Each row must have as many values as
 * the header has columns, because the format does not mark where a record ends.
 */
#include "sync/changeset_writer.h"

#include <cstdint>
#include <cstring>

namespace corvella {

void ChangesetWriter::table(std::string_view name, const std::vector<unsigned char>& primaryKey) {
  out_ += 'T';
  varint(primaryKey.size());
  out_.append(reinterpret_cast<const char*>(primaryKey.data()), primaryKey.size());
  out_.append(name);
  // The name is written without a length, so this zero byte is what ends it.
  out_ += '\0';
}

void ChangesetWriter::change(int op, const std::vector<Value>& before,
                             const std::vector<Value>& after) {
  out_ += static_cast<char>(op);
  out_ += '\0';  // not an indirect change
  if (op != SQLITE_INSERT) record(before);
  if (op != SQLITE_DELETE) record(after);
  // Headers are not counted: empty() stays true while only tables have been named.
  ++changes_;
}

void ChangesetWriter::record(const std::vector<Value>& values) {
  for (const Value& v : values) value(v);
}

void ChangesetWriter::value(const Value& v) {
  auto bigEndian = [this](std::uint64_t bits) {
    for (int shift = 56; shift >= 0; shift -= 8) out_ += static_cast<char>((bits >> shift) & 0xff);
  };
  auto bytes = [this](std::string_view b) {
    varint(b.size());
    out_.append(b);
  };
  switch (v.type()) {
    case ValueType::kAbsent:
      out_ += '\0';  // undefined
      break;
    case ValueType::kInteger:
      out_ += '\x01';
      bigEndian(static_cast<std::uint64_t>(v.integer()));
      break;
    case ValueType::kFloat: {
      out_ += '\x02';
      double d = v.real();
      std::uint64_t bits;
      // Copies the bits as they are, where a cast would convert the number: 1.0 is written as 3f
      // f0 and six zero bytes.
      std::memcpy(&bits, &d, sizeof bits);
      bigEndian(bits);
      break;
    }
    case ValueType::kText:
      out_ += '\x03';
      bytes(v.text());
      break;
    case ValueType::kBlob:
      out_ += '\x04';
      bytes(v.blob());
      break;
    case ValueType::kNull:
      out_ += '\x05';
      break;
  }
}

// SQLite's variable-length integer: seven bits a byte, most significant
// first, the high bit set on every byte but the last. Lengths and column
// counts stay far below the nine-byte form.
void ChangesetWriter::varint(std::uint64_t n) {
  char groups[10];
  int count = 0;
  // The groups come out lowest first and are written in reverse: 300 splits into 44 and 2 and
  // becomes 0x82 0x2c. The test comes last so that 0 still gives one byte.
  do {
    groups[count++] = static_cast<char>(n & 0x7f);
    n >>= 7;
  } while (n);
  for (int i = count - 1; i >= 0; --i) out_ += static_cast<char>(groups[i] | (i ? 0x80 : 0));
}

}  // namespace corvella
