#include "cli/window_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/cli_commands.h"
#include "core/process.h"

namespace corvella {

int becomeWindowProgram(char** argv) {
  auto self = executablePath();
  if (!self) {
    std::fprintf(stderr, "corvella: cannot find the window program: %s\n",
                 self.error().message.c_str());
    return kExitFailed;
  }
  const std::string program = windowProgramFor(*self).string();
  // argv[0] stays: GTK names the program after it, and WebKit its stored pages.
  ::execv(program.c_str(), argv);
  std::fprintf(stderr, "corvella: cannot start the window program %s: %s\n", program.c_str(),
               std::strerror(errno));
  return kExitFailed;
}

}  // namespace corvella
