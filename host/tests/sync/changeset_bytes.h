#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvella::testing {

// Changeset bytes put together by hand, well-formed or not, for the tests
// that feed them to the receive step.
struct ChangesetBytes {
  std::string bytes;

  ChangesetBytes& raw(std::string_view b) {
    bytes += b;
    return *this;
  }
  ChangesetBytes& varint(std::uint64_t n) {
    std::string groups;
    do {
      groups.insert(groups.begin(), static_cast<char>(n & 0x7f));
      n >>= 7;
    } while (n);
    for (std::size_t i = 0; i + 1 < groups.size(); ++i) groups[i] |= static_cast<char>(0x80);
    return raw(groups);
  }
  // A table header; `key` is the column holding the key.
  ChangesetBytes& table(std::string_view name, int columns, int key = 0) {
    raw("T").varint(static_cast<std::uint64_t>(columns));
    for (int i = 0; i < columns; ++i) bytes += static_cast<char>(i == key ? 1 : 0);
    return raw(name).raw(std::string_view("\0", 1));
  }
  ChangesetBytes& op(int code) {
    bytes += static_cast<char>(code);
    return raw(std::string_view("\0", 1));
  }
  ChangesetBytes& text(std::string_view t) {
    raw("\x03").varint(t.size());
    return raw(t);
  }
  ChangesetBytes& integer(std::int64_t n) {
    raw("\x01");
    for (int shift = 56; shift >= 0; shift -= 8)
      bytes += static_cast<char>((static_cast<std::uint64_t>(n) >> shift) & 0xff);
    return *this;
  }
  ChangesetBytes& null() { return raw("\x05"); }
  // A whole notes row: id, title, content, user_id, pinned, created_at,
  // updated_at, position, folder_id, is_protected, password, is_deleted, deleted_at.
  ChangesetBytes& note(std::string_view id, std::string_view title, std::string_view updatedAt) {
    text(id).text(title).text("c").text("u").integer(0).text("2026-03-10T12:00:00Z");
    text(updatedAt).raw(std::string_view("\x02\0\0\0\0\0\0\0\0", 9)).null();
    return integer(0).null().integer(0).null();
  }
};

// A notes row as a machine without tags sends it (they came with the 14th column).
inline constexpr int kNoteColumns = 13;

}  // namespace corvella::testing
