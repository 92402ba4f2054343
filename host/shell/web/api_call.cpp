/*
 * Turns the JSON text of one call into an operation run and its outcome into a JSON response. The
 * checks go from cheap to specific, and the first that fails ends the call with 400 before any
 * operation starts. After that, an operation's own error is a 200 with "ok" false, while a thrown
 * exception becomes a 500.
 */
#include "shell/web/api_call.h"

#include "core/json_depth.h"
#include "core/json_string.h"
#include "operations/operations.h"

namespace corvella {
namespace {

using Json = nlohmann::json;

HttpResponse textResponse(int status, std::string body) {
  HttpResponse response;
  response.status = status;
  response.body = std::move(body);
  // The length is read from response.body because `body` has already been moved from.
  response.headers = {{"Content-Type", "application/json"},
                      {"Cache-Control", "no-store"},
                      {"Content-Length", std::to_string(response.body.size())}};
  return response;
}

// Invalid UTF-8 in a value is written as the replacement character; the default error handler
// would throw instead.
HttpResponse jsonResponse(int status, const Json& value) {
  return textResponse(status, value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// A text result (rows of a whole list: megabytes) is written as it is, not copied into a value first.
HttpResponse okResponse(const Json& result) {
  if (!result.is_string()) return jsonResponse(200, {{"ok", true}, {"result", result}});
  std::string body = R"({"ok":true,"result":)";
  appendJsonString(body, result.get_ref<const std::string&>());
  body += '}';
  return textResponse(200, std::move(body));
}

HttpResponse failure(int status, const std::string& text) {
  return jsonResponse(status, {{"ok", false}, {"error", text}});
}

}  // namespace

HttpResponse answerCall(App& app, std::string_view body) {
  // Runs on the raw text, so a body nested too deeply is refused before the parser builds anything
  // from it.
  if (nestsDeeperThan(body)) return failure(400, "bad request: " + tooDeepText());
  const Json request = Json::parse(body, nullptr, false);
  if (request.is_discarded()) return failure(400, "bad request: body is not JSON");
  if (!request.is_object()) return failure(400, "bad request: body must be an object");
  auto op = request.find("op");
  if (op == request.end() || !op->is_string()) return failure(400, "bad request: op must be text");
  auto args = request.find("args");
  // A named value, so the choice below binds a reference either way and does not copy the caller's
  // args.
  const Json noArgs = Json::array();
  if (args != request.end() && !args->is_array())
    return failure(400, "bad request: args must be an array");

  try {
    auto result = callOperation(app, op->get<std::string>(), args == request.end() ? noArgs : *args);
    if (!result) return failure(200, result.error().message);
    return okResponse(*result);
  } catch (const std::exception& e) {
    // An operation should never throw; if one does, the caller still gets an answer.
    return failure(500, std::string("internal error: ") + e.what());
  }
}

}  // namespace corvella
