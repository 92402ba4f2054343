/*
 * Builds an SQLite changeset in memory by appending to out_. A call to table writes the header
 * that the following change calls belong to, so it must come first. Records carry no column count
 * of their own, so each must have as many values as the table call gave key bytes.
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
  out_ += '\0';
}

void ChangesetWriter::change(int op, const std::vector<sqlite3_value*>& before,
                             const std::vector<sqlite3_value*>& after) {
  out_ += static_cast<char>(op);
  out_ += '\0';  // not an indirect change
  if (op != SQLITE_INSERT) record(before);
  if (op != SQLITE_DELETE) record(after);
  ++changes_;
}

void ChangesetWriter::record(const std::vector<sqlite3_value*>& values) {
  for (sqlite3_value* v : values) value(v);
}

void ChangesetWriter::value(sqlite3_value* v) {
  if (!v) {
    out_ += '\0';  // undefined
    return;
  }
  // Integers and doubles take eight bytes, highest first, whatever the machine's own order: the
  // integer 1 becomes seven zero bytes and 0x01.
  auto bigEndian = [this](std::uint64_t bits) {
    for (int shift = 56; shift >= 0; shift -= 8) out_ += static_cast<char>((bits >> shift) & 0xff);
  };
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      out_ += '\x01';
      bigEndian(static_cast<std::uint64_t>(sqlite3_value_int64(v)));
      break;
    case SQLITE_FLOAT: {
      out_ += '\x02';
      double d = sqlite3_value_double(v);
      std::uint64_t bits;
      // Copies the bit pattern; a cast would convert the number to an integer instead.
      std::memcpy(&bits, &d, sizeof bits);
      bigEndian(bits);
      break;
    }
    case SQLITE_TEXT: {
      out_ += '\x03';
      // Fetched before the length, which must be that of the UTF-8 form.
      const unsigned char* text = sqlite3_value_text(v);
      int n = sqlite3_value_bytes(v);
      varint(static_cast<std::uint64_t>(n));
      out_.append(reinterpret_cast<const char*>(text), static_cast<std::size_t>(n));
      break;
    }
    case SQLITE_BLOB: {
      out_ += '\x04';
      const void* blob = sqlite3_value_blob(v);
      int n = sqlite3_value_bytes(v);
      varint(static_cast<std::uint64_t>(n));
      // An empty blob gives a null pointer, so only its length 0 is written.
      if (n > 0) out_.append(static_cast<const char*>(blob), static_cast<std::size_t>(n));
      break;
    }
    default:
      // SQL NULL is a type byte with no payload, distinct from the undefined column above.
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
  // 300 splits into the groups 0x2c and 0x02 and is written as 0x82 0x2c; zero still gives one
  // byte.
  do {
    groups[count++] = static_cast<char>(n & 0x7f);
    n >>= 7;
  } while (n);
  for (int i = count - 1; i >= 0; --i) out_ += static_cast<char>(groups[i] | (i ? 0x80 : 0));
}

}  // namespace corvella
