/*
 * Writes a backup as JSON text in pieces and reads one back as a whole tree. On the way out, the
 * table reader pushes rows into a callback, RowWriter appends each to the buffer that Pieces owns,
 * and Pieces passes the buffer to the sink once it is full. The layout is put together by hand
 * here, so the literal line breaks and indents must stay in step with the depths given to
 * JsonWriter.
 */
#include "backup/backup_file.h"

#include <algorithm>

#include "core/json_text.h"
#include "core/process.h"

namespace corvella {

using Json = nlohmann::json;

namespace {

// A threshold, not a maximum: it is tested after a whole row, so a piece can run over by most of
// that row.
constexpr std::size_t kPieceBytes = 64 * 1024;

// Text gathered into pieces before it goes to the sink.
class Pieces {
 public:
  explicit Pieces(const TextSink& out) : out_(out) {}
  std::string& text() { return text_; }
  // Counts what the sink has taken plus what is still waiting in the buffer.
  std::size_t written() const { return written_ + text_.size(); }
  Result<void> flushIfFull() { return text_.size() < kPieceBytes ? Result<void>{} : flush(); }
  Result<void> flush() {
    if (text_.empty()) return {};
    CV_TRY(out_(text_));
    written_ += text_.size();
    // Cleared in place, never replaced, because RowWriter and writeBackupFile hold references to
    // this same string.
    text_.clear();
    return {};
  }

 private:
  const TextSink& out_;
  std::string text_;
  std::size_t written_ = 0;
};

// Rows three levels in, exactly as JsonWriter writes them there, with the
// members' names and plain ASCII texts (most of a backup) written by hand.
class RowWriter {
 public:
  explicit RowWriter(std::string& text) : text_(text), json_(text, true) {}

  void write(const Json& row) {
    if (!row.is_object() || row.empty()) return json_.write(row, 2, 3);
    text_ += '{';
    for (auto member = row.begin(); member != row.end(); ++member) {
      text_ += member == row.begin() ? "\n        " : ",\n        ";
      string(member.key());
      text_ += ": ";
      const Json& value = member.value();
      if (value.is_string())
        string(value.get_ref<const std::string&>());
      else
        json_.write(value, 2, 4);
    }
    text_ += "\n      }";
  }

 private:
  void string(const std::string& s) {
    // The fallback writes the whole string again, so it relies on a false answer leaving the text
    // as it was.
    if (!appendAsciiJsonString(text_, s, true)) json_.write(Json(s));
  }

  std::string& text_;
  JsonWriter<> json_;
};

void appendMember(std::string& text, const char* name, const Json& value) {
  // Begins with a comma, so it cannot write the first member; "app" is written separately for that
  // reason.
  text += ",\n  ";
  appendJSON(text, Json(name), true);
  text += ": ";
  appendJSON(text, value, true);
}

}  // namespace

Result<std::size_t> writeBackupFile(const std::string& createdAt, const TableReader& read,
                                    const TextSink& out) {
  std::vector<const char*> tables(kBackupTables.begin(), kBackupTables.end());
  // Compares the characters, as comparing the bare pointers would order by address.
  // "note_versions" comes before "notes", since '_' sorts below 's'.
  std::sort(tables.begin(), tables.end(),
            [](const char* a, const char* b) { return std::string_view(a) < std::string_view(b); });
  Pieces pieces(out);
  std::string& text = pieces.text();
  RowWriter rows(text);
  try {
    text += "{\n  ";
    appendJSON(text, Json("app"), true);
    text += ": ";
    appendJSON(text, Json("Corvella Desktop"), true);
    appendMember(text, "version", kVersion);
    appendMember(text, "created_at", createdAt);
    text += ",\n  \"tables\": {";
    for (std::size_t i = 0; i < tables.size(); ++i) {
      text += i ? ",\n    " : "\n    ";
      appendJSON(text, Json(tables[i]), true);
      text += ": [";
      bool first = true;
      CV_TRY(read(tables[i], [&](Json& row) -> Result<void> {
        text += first ? "\n      " : ",\n      ";
        first = false;
        rows.write(row);
        return pieces.flushIfFull();
      }));
      // With no rows, first is still true and the bracket closes on the same line, giving "[]".
      text += first ? "]" : "\n    ]";
    }
    text += "\n  }\n}";
  } catch (const nlohmann::json::exception& e) {
    return Error{e.what()};
  }
  // Sends the tail that never reached the threshold, including the closing braces.
  CV_TRY(pieces.flush());
  return pieces.written();
}

Result<std::vector<TableRows>> parseBackupFile(std::string_view text) {
  const Error invalid{"not a valid backup file"};
  // With exceptions turned off, bad JSON comes back as a discarded value.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return invalid;
  auto tables = doc.find("tables");
  if (tables == doc.end() || tables->is_null()) return std::vector<TableRows>{};
  if (!tables->is_object()) return invalid;

  std::vector<TableRows> out;
  for (auto& [name, rows] : tables->items()) {
    if (rows.is_null()) continue;
    if (!rows.is_array()) return invalid;
    for (const Json& row : rows)
      if (!row.is_object()) return invalid;
    // Moves the array out of the document rather than copying its rows. The table name is passed
    // on without being compared to kBackupTables.
    out.push_back({name, std::move(rows.get_ref<Json::array_t&>())});
  }
  return out;
}

}  // namespace corvella
