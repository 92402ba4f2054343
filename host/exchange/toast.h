#pragma once

#include <string>

#include "app/app.h"

namespace corvella {

// A result notification of the data-exchange operations, titled "Corvella".
void exchangeToast(App& app, std::string body);

}  // namespace corvella
