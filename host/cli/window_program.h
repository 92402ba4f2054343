#pragma once

namespace corvella {

// Replaces this process with the window program, with the same arguments
// and environment. Answers only when it could not: the exit status, after
// saying why on standard error.
int becomeWindowProgram(char** argv);

}  // namespace corvella
