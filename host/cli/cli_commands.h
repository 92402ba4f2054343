#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"

namespace corvella {

// Where a command writes and reads: standard output, standard error, and all
// of standard input (for new-note).
struct CliStreams {
  std::function<void(std::string_view)> out;
  std::function<void(std::string_view)> err;
  std::function<Result<std::string>()> readInput;
};

// Exit statuses of the command line.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // a missing file, a bad backup, an empty note, ...
inline constexpr int kExitUsage = 2;   // an unknown command or a missing argument
inline constexpr int kExitBusy = 3;    // the database stayed locked past the busy timeout
inline constexpr int kExitLocked = 4;  // the app lock holds and no right password was given

// Whether `word` names a subcommand that runs against the database.
bool isCliCommand(std::string_view word);

// Runs one subcommand (args[0]) against the App's database with the code the
// dialogs and bound operations use. Progress and errors go to `err`, results
// (search hits as JSON lines) to `out`. Answers the exit status.
int runCliCommand(App& app, const std::vector<std::string>& args, const CliStreams& io);

// The text of --help.
std::string cliUsage();

}  // namespace corvella
