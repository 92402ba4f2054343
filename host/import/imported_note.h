#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace corvella {

// A file a source note carries. `bytes` is the decoded content; the note's
// content points at it with `attachmentMarker(index)`.
struct ImportedAttachment {
  std::string fileName;  // as the source named it, for the report and links
  std::string mime;
  std::string bytes;
};

// A reminder a source note asks for, at a local date and time.
struct ImportedReminder {
  std::string date;  // YYYY-MM-DD
  std::string time;  // HH:MM
};

// One note as a source yields it, before it is stored.
struct ImportedNote {
  std::string id;                    // chosen by a source whose notes link to each other; else made on storing
  std::string title;
  std::string content;               // the note content format, with attachment markers
  std::string createdAt;             // ISO text; empty means now
  std::string updatedAt;             // ISO text; empty means the creation time
  std::vector<std::string> folder;   // names from the import's top folder down
  std::vector<std::string> tags;
  bool pinned = false;
  std::vector<ImportedAttachment> attachments;
  std::vector<ImportedReminder> reminders;
  std::vector<std::string> losses;   // what could not be carried, in words
};

// Where an attachment goes in a note's content until it is stored: two bytes
// no converted text holds (text is cleaned of control characters).
inline std::string attachmentMarker(std::size_t index) {
  return "\x01" + std::to_string(index) + "\x02";
}

}  // namespace corvella
