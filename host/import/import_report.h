#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace corvella {

// What one note could not bring along.
struct ImportLoss {
  std::string note;  // its title as imported
  std::string what;  // a sentence: "an encrypted section"
};

// The end of every import: what was made, and what was left out.
struct ImportReport {
  std::string source;  // "Evernote", "Markdown vault", "Notion", "Google Keep"
  std::size_t notes = 0;
  std::size_t folders = 0;
  std::size_t attachments = 0;
  std::size_t reminders = 0;
  std::vector<std::string> noteIds;  // for taking the import back
  std::vector<ImportLoss> losses;
  std::vector<std::string> remarks;  // whole-import sentences ("12 notes in the trash were left out")

  nlohmann::json toJson() const;
};

}  // namespace corvella
