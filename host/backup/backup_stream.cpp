// Reading a backup file while it is parsed, so that a large file's rows can
// be written as they come instead of after the whole file is a tree.
#include <algorithm>
#include <unordered_set>

#include "backup/backup_file.h"

namespace corvella {
namespace {

using Json = nlohmann::json;

// A SAX handler that knows where in a backup file it is. Each open container
// has a role; rows are built into values and handed over in batches.
class BackupSax {
 public:
  BackupSax(std::size_t batchRows, const TakeRows& take) : batchRows_(batchRows), take_(take) {}

  BackupRead outcome() const { return outcome_; }

  bool null() { return value(Json(nullptr)); }
  bool boolean(bool b) { return value(Json(b)); }
  bool number_integer(Json::number_integer_t n) { return value(Json(n)); }
  bool number_unsigned(Json::number_unsigned_t n) { return value(Json(n)); }
  bool number_float(Json::number_float_t n, const std::string&) { return value(Json(n)); }
  // Copied, not moved: the parser keeps appending to the same buffer.
  bool string(std::string& s) { return value(Json(s)); }
  bool binary(Json::binary_t&) { return end(BackupRead::kInvalid); }  // JSON text has none
  bool start_object(std::size_t) { return open(true); }
  bool start_array(std::size_t) { return open(false); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return end(BackupRead::kInvalid);
  }

  bool key(std::string& name) {
    switch (roles_.back()) {
      case Role::kTop:
        member_ = std::move(name);
        if (member_ == "tables" && !seenTables_.insert(member_).second)
          return end(BackupRead::kRepeated);
        return true;
      case Role::kTables:
        table_ = std::move(name);
        if (!seenTables_.insert("." + table_).second) return end(BackupRead::kRepeated);
        return true;
      case Role::kRow:
      case Role::kInRow:
        key_ = std::move(name);
        return true;
      default:
        return true;
    }
  }

 private:
  enum class Role { kTop, kTables, kRows, kRow, kInRow, kIgnored };

  bool end(BackupRead outcome) {
    outcome_ = outcome;
    return false;
  }

  // Places a value in the container being built and answers where it went.
  Json* place(Json value) {
    Json& into = *building_.back();
    if (into.is_object()) return &(into[key_] = std::move(value));
    into.push_back(std::move(value));
    return &into.back();
  }

  bool value(Json v) {
    if (roles_.empty()) return end(BackupRead::kInvalid);
    switch (roles_.back()) {
      case Role::kTop:
        return member_ != "tables" || v.is_null() || end(BackupRead::kInvalid);
      case Role::kTables:
        return v.is_null() || end(BackupRead::kInvalid);
      case Role::kRows:
        return end(BackupRead::kInvalid);
      case Role::kRow:
      case Role::kInRow:
        place(std::move(v));
        return true;
      case Role::kIgnored:
        return true;
    }
    return true;
  }

  bool open(bool object) {
    Role role = Role::kIgnored;
    if (roles_.empty()) {
      if (!object) return end(BackupRead::kInvalid);
      role = Role::kTop;
    } else {
      switch (roles_.back()) {
        case Role::kTop:
          if (member_ == "tables" && !object) return end(BackupRead::kInvalid);
          role = member_ == "tables" ? Role::kTables : Role::kIgnored;
          break;
        case Role::kTables:
          if (object) return end(BackupRead::kInvalid);
          role = Role::kRows;
          break;
        case Role::kRows:
          if (!object) return end(BackupRead::kInvalid);
          row_ = Json::object();
          building_ = {&row_};
          role = Role::kRow;
          break;
        case Role::kRow:
        case Role::kInRow:
          building_.push_back(place(object ? Json::object() : Json::array()));
          role = Role::kInRow;
          break;
        case Role::kIgnored:
          break;
      }
    }
    roles_.push_back(role);
    return true;
  }

  bool close() {
    const Role role = roles_.back();
    roles_.pop_back();
    switch (role) {
      case Role::kInRow:
        building_.pop_back();
        return true;
      case Role::kRow:
        batch_.push_back(std::move(row_));
        return batch_.size() < batchRows_ || hand();
      case Role::kRows:
        return batch_.empty() || hand();
      default:
        return true;
    }
  }

  bool hand() {
    const bool taken = take_(table_, batch_);
    batch_.clear();
    return taken || end(BackupRead::kStopped);
  }

  const std::size_t batchRows_;
  const TakeRows& take_;
  BackupRead outcome_ = BackupRead::kDone;
  std::vector<Role> roles_;
  std::string member_, table_, key_;
  std::unordered_set<std::string> seenTables_;  // "tables", and ".name" for each table
  Json row_;
  std::vector<Json*> building_;
  std::vector<Json> batch_;
};

}  // namespace

bool isBackupTable(std::string_view name) {
  return std::find(kBackupTables.begin(), kBackupTables.end(), name) != kBackupTables.end();
}

BackupRead readBackupFile(std::string_view text, std::size_t batchRows, const TakeRows& take) {
  BackupSax sax(std::max<std::size_t>(batchRows, 1), take);
  const bool read = Json::sax_parse(text, &sax);
  if (sax.outcome() != BackupRead::kDone) return sax.outcome();
  return read ? BackupRead::kDone : BackupRead::kInvalid;
}

std::size_t countBackupRows(std::string_view text) {
  std::size_t rows = 0;
  int depth = 0;
  bool inTables = false, counted = false;
  std::string_view lastString;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      // The closing quote is the first one after an even run of backslashes.
      std::size_t close = i;
      for (;;) {
        close = text.find('"', close + 1);
        if (close == std::string_view::npos) return rows;
        std::size_t slashes = 0;
        while (text[close - 1 - slashes] == '\\') ++slashes;
        if (slashes % 2 == 0) break;
      }
      lastString = text.substr(i + 1, close - i - 1);
      i = close;
    } else if (c == '{' || c == '[') {
      // A container opened at depth 1, 2 or 3 is the value of the last
      // string read: the member "tables", a table, or a row of it.
      if (depth == 1) inTables = lastString == "tables" && c == '{';
      if (depth == 2) counted = inTables && c == '[' && isBackupTable(lastString);
      if (depth == 3 && counted && c == '{') ++rows;
      ++depth;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return rows;
}

}  // namespace corvella
