#pragma once

#include <string_view>

#include "app/app.h"
#include "http/http_types.h"

namespace corvella {

// Answers POST /api/call. The body {"op": name, "args": [...]} runs one bound
// operation; the answer is 200 {"ok":true,"result":<value>} or 200
// {"ok":false,"error":"<the operation's text>"}. A body that is not such a
// record gets 400 with the same shape.
HttpResponse answerCall(App& app, std::string_view body);

}  // namespace corvella
