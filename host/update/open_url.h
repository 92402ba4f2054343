#pragma once

#include <string>
#include <string_view>

#include "app/app.h"

namespace corvella {

// Whether an address may be handed to the browser: an http or https address
// with a host, or a mailto address, holding no control characters, shell
// metacharacters or invisible characters.
bool isOpenableURL(std::string_view url);

// Opens a vetted address in the default browser; refused ones and calls before
// the window exists do nothing.
void OpenURL(App& app, const std::string& url);

}  // namespace corvella
