/*
 * Builds the clipper's JSON texts and HTTP answers. Both clipperJSON and jsonAnswer write through
 * appendJSON with the same setting, and errorAnswer goes through jsonAnswer. None of them adds the
 * cross-origin headers; that takes a separate addCorsHeaders call.
 */
#include "clipper/clipper_answers.h"

#include "core/json_text.h"

namespace corvella {

std::string clipperJSON(const nlohmann::ordered_json& value) {
  std::string out;
  appendJSON(out, value, true);
  return out;
}

HttpResponse jsonAnswer(int status, const nlohmann::ordered_json& value) {
  HttpResponse r;
  r.status = status;
  r.headers.emplace_back("Content-Type", "application/json");
  appendJSON(r.body, value, true);
  r.body += '\n';
  return r;
}

HttpResponse errorAnswer(int status, const std::string& message) {
  return jsonAnswer(status, {{"error", message}});
}

// Appends without looking for earlier values, so a second call on one response would repeat the
// headers.
void addCorsHeaders(HttpResponse& response) {
  response.headers.emplace_back("Access-Control-Allow-Origin", "*");
  response.headers.emplace_back("Access-Control-Allow-Methods", "GET, POST, PATCH, OPTIONS");
  response.headers.emplace_back("Access-Control-Allow-Headers", "Content-Type, X-Corvella-Token");
}

}  // namespace corvella
