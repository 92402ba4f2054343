#pragma once

#include "core/result.h"

namespace corvella {

// The port the clipper listens on: CORVELLA_CLIPPER_PORT when set (0 takes a
// free port, for tests and for a second copy on one machine), else
// kClipperPort, the port the browser extension knows.
Result<int> clipperPortSetting();

}  // namespace corvella
