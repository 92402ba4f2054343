#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "http/http_types.h"

namespace corvella {

// The clipper's JSON text: compact, invalid UTF-8 replaced, and "<", ">" and
// "&" written as \u003c, \u003e and \u0026 so no answer can pass for markup.
std::string clipperJSON(const nlohmann::ordered_json& value);

// A JSON answer: "Content-Type: application/json", the text and one line feed.
HttpResponse jsonAnswer(int status, const nlohmann::ordered_json& value);

// {"error": message} with the given status.
HttpResponse errorAnswer(int status, const std::string& message);

// Adds the cross-origin headers every clipper route sends.
void addCorsHeaders(HttpResponse& response);

}  // namespace corvella
