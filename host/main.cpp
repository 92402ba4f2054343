// corvella: what users start. A command (search, export-backup, --version,
// ...) runs here, through the running instance or on the database, without
// GTK or WebKit loaded; anything else becomes the window program.
#include "cli/cli_launch.h"
#include "cli/window_program.h"

int main(int argc, char** argv) {
  if (auto status = corvella::runCommandLine(argc, argv)) return *status;
  return corvella::becomeWindowProgram(argv);
}
