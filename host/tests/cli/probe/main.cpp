// The desktop program's command-line entry without the window, for the tests
// to start as a process of its own: the same first step as host/main.cpp.
#include "cli/cli_launch.h"

int main(int argc, char** argv) {
  if (auto status = corvella::runCommandLine(argc, argv)) return *status;
  return 64;  // the window would start here
}
