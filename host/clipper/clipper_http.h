#pragma once

#include <httplib.h>

#include "app/app.h"

namespace corvella {

// Routes every method and path of `server` to handleClipperRequest. `port`
// is read at request time: it is known only once the server is bound.
void installClipperRoutes(httplib::Server& server, App& app, const int& port);

}  // namespace corvella
