#pragma once

#include <string>
#include <string_view>

#include "app/app.h"

namespace corvella {

// Whether an address may be handed to the browser: it parses, has a scheme that
// is not a script, data, file or ftp one, has a host when it is http(s), and
// holds no control characters, shell metacharacters or invisible characters.
bool isOpenableURL(std::string_view url);

// Opens a vetted address in the default browser; refused ones and calls before
// the window exists do nothing.
void OpenURL(App& app, const std::string& url);

}  // namespace corvella
