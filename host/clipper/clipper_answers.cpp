#include "clipper/clipper_answers.h"

namespace corvella {

std::string clipperJSON(const nlohmann::ordered_json& value) {
  const std::string text = value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  // These bytes occur in JSON text only inside strings, so a plain replacement is exact.
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '<': out += "\\u003c"; break;
      case '>': out += "\\u003e"; break;
      case '&': out += "\\u0026"; break;
      default: out += c;
    }
  }
  return out;
}

HttpResponse jsonAnswer(int status, const nlohmann::ordered_json& value) {
  HttpResponse r;
  r.status = status;
  r.headers.emplace_back("Content-Type", "application/json");
  r.body = clipperJSON(value) + "\n";
  return r;
}

HttpResponse errorAnswer(int status, const std::string& message) {
  return jsonAnswer(status, {{"error", message}});
}

void addCorsHeaders(HttpResponse& response) {
  response.headers.emplace_back("Access-Control-Allow-Origin", "*");
  response.headers.emplace_back("Access-Control-Allow-Methods", "GET, POST, PATCH, OPTIONS");
  response.headers.emplace_back("Access-Control-Allow-Headers", "Content-Type, X-Corvella-Token");
}

}  // namespace corvella
