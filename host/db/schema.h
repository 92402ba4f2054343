#pragma once

#include <string_view>

namespace corvella {

// Every table, index, full-text index and trigger, each IF NOT EXISTS.
extern const char* const kSchemaScript;

// The full-text tables over notes and tasks, each IF NOT EXISTS.
extern const char* const kFtsTables;

// The three triggers that keep tasks_fts in step with tasks.
extern const char* const kTasksFtsTriggers;

// The full-text table over notes (title, content, tags), IF NOT EXISTS.
extern const char* const kNotesFtsTable;

// A table's full-text index and the triggers that keep it in step.
struct FullTextIndex {
  const char* table;
  const char* name;
  const char* createTriggers;
  const char* dropTriggers;
};
// The index over `table`, or null when it has none.
const FullTextIndex* fullTextIndexOf(std::string_view table);

// Column migrations for files made by earlier versions, run in order, errors ignored.
extern const char* const kColumnMigrations[13];

// Indexes over columns that the migrations may have added, made after them.
extern const char* const kIndexesAfterMigrations;

// The schema version that files made by this version end at.
inline constexpr int kSchemaVersion = 7;

}  // namespace corvella
