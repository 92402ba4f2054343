#pragma once

#include <string>

#include "app/app.h"

namespace corvella {

// Bound operations: each answers the empty text on success or cancel, "not
// ready" without a window, otherwise the failure ("no board selected",
// "export failed: ...", "import failed: ..."). Success shows a toast; an
// import also sends "board-imported" with the new board's id.
std::string ExportBoardDialog(App& app, const std::string& boardId);
std::string ImportBoardDialog(App& app);

}  // namespace corvella
