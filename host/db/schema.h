#pragma once

namespace corvella {

// Every table, index, full-text index and trigger, each IF NOT EXISTS.
extern const char* const kSchemaScript;

// The three triggers that keep tasks_fts in step with tasks.
extern const char* const kTasksFtsTriggers;

// Column migrations for files made by earlier versions, run in order, errors ignored.
extern const char* const kColumnMigrations[12];

// The schema version that files made by this version end at.
inline constexpr int kSchemaVersion = 5;

}  // namespace corvella
