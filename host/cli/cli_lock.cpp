/*
 * Settles whether a command may pass the app lock, taking the password from standard input or a
 * terminal prompt and printing the reason when it refuses.
 */
#include "cli/cli_lock.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>

#include "applock/lock_gate.h"

namespace corvella {

bool takePasswordStdinFlag(std::vector<std::string>& args) {
  // Removes every occurrence, so a repeated flag cannot be mistaken for an argument.
  const auto flag = std::remove(args.begin(), args.end(), std::string(kPasswordStdinFlag));
  const bool found = flag != args.end();
  args.erase(flag, args.end());
  return found;
}

int admitCliCommand(App& app, const LockPassword& password, const CliStreams& io) {
  if (!appLockHolds(app)) return kExitOk;
  std::function<Result<std::string>()> read;
  // The flag wins over the terminal; with neither, read stays empty and the command is refused
  // without waiting for input.
  if (password.fromStdin)
    read = password.readLine;
  else if (password.askTerminal)
    read = password.askTerminal;
  if (!read) {
    io.err("corvella: Corvella is locked: unlock its window, or give the password on standard input with " +
           std::string(kPasswordStdinFlag) + "\n");
    return kExitLocked;
  }
  auto given = read();
  if (!given) {
    io.err("corvella: read the password: " + given.error().message + "\n");
    return kExitLocked;
  }
  if (!checkLockPassword(app, *given)) {
    io.err("corvella: wrong password\n");
    return kExitLocked;
  }
  return kExitOk;
}

std::function<Result<std::string>()> terminalPrompt(std::string prompt) {
  // Checked when the prompt is made, not when it is used.
  if (!::isatty(STDIN_FILENO)) return {};
  return [prompt = std::move(prompt)]() -> Result<std::string> {
    std::cerr << prompt << std::flush;
    termios before{};
    // If the settings cannot be read, echo is left alone and there is nothing to restore.
    const bool quiet = ::tcgetattr(STDIN_FILENO, &before) == 0;
    if (quiet) {
      termios hidden = before;
      hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
      ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
    }
    std::string line;
    const bool read = static_cast<bool>(std::getline(std::cin, line));
    // Restored before the result is looked at, so a failed read does not leave the terminal
    // without echo.
    if (quiet) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &before);
    std::cerr << "\n";
    if (!read) return Error{"no password given"};
    return line;
  };
}

}  // namespace corvella
