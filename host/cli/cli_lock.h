#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "cli/cli_commands.h"

namespace corvella {

// The flag that makes a command read the app lock's password from the first
// line of standard input (the rest stays input, for new-note).
inline constexpr std::string_view kPasswordStdinFlag = "--password-stdin";

// Takes kPasswordStdinFlag out of `args`, wherever it stands; true when it was there.
bool takePasswordStdinFlag(std::vector<std::string>& args);

// Where a command's password can come from while the lock holds: the first
// line of standard input, or a prompt on the terminal (nothing when the
// command has no terminal, as a forwarded one has not).
struct LockPassword {
  bool fromStdin = false;
  std::function<Result<std::string>()> readLine;
  std::function<Result<std::string>()> askTerminal;
};

// Whether a command may read the database: always while the lock is open (or
// unset); otherwise only with its password, wrong ones answered as slowly as
// the lock screen's. Answers kExitOk, or prints why not and answers kExitLocked.
int admitCliCommand(App& app, const LockPassword& password, const CliStreams& io);

// Reads one line from the terminal with echo off, after `prompt` on standard
// error; nothing when standard input is not a terminal.
std::function<Result<std::string>()> terminalPrompt(std::string prompt);

}  // namespace corvella
