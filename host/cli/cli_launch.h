#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/app.h"

struct _GApplicationCommandLine;

namespace corvella {

// The command line of the desktop program, before any window. Nothing when
// the arguments name no command (the program starts or forwards a launch
// link as before); otherwise the exit status, after the command has run
// through the running instance when there is one, else on the database
// directly (waiting out a lock up to SQLite's busy timeout).
std::optional<int> runCommandLine(int argc, char** argv);

// In the running instance, for a command a later start forwarded: runs it on
// the App's worker pool, its output and exit status going back to that start.
// False when the arguments name no command.
bool serveCommandLine(App& app, _GApplicationCommandLine* line, std::vector<std::string> args);

}  // namespace corvella
