#include "shell/desktop/call_message.h"

#include "core/json_depth.h"
#include "core/json_string.h"
#include "operations/operations.h"

namespace corvella {
namespace {

using Json = nlohmann::json;

std::string dump(const Json& value) {
  // Stored texts may hold broken UTF-8; the page still gets an answer.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

// A text result (rows of a whole list: megabytes) is written as it is, not copied into a value first.
std::string okReply(const Json& result) {
  if (!result.is_string()) return dump(Json{{"ok", true}, {"result", result}});
  std::string out = R"({"ok":true,"result":)";
  appendJsonString(out, result.get_ref<const std::string&>());
  out += '}';
  return out;
}

std::string errorReply(const std::string& message) {
  return dump(Json{{"ok", false}, {"error", message}});
}

std::string answerCall(App& app, std::string_view message) {
  if (nestsDeeperThan(message)) return errorReply("bad call: " + tooDeepText());
  const Json call = Json::parse(message, nullptr, false);
  if (call.is_discarded() || !call.is_object()) return errorReply("bad call: not a JSON object");
  auto op = call.find("op");
  if (op == call.end() || !op->is_string()) return errorReply("bad call: no operation name");
  const Json noArgs = Json::array();
  auto found = call.find("args");
  const Json& args = found == call.end() ? noArgs : *found;
  if (!args.is_array()) return errorReply("bad call: arguments must be an array");

  try {
    auto result = callOperation(app, op->get<std::string>(), args);
    if (!result) return errorReply(result.error().message);
    return okReply(*result);
  } catch (const std::exception& e) {
    // An operation should never throw; if one does, the page still gets an answer.
    return errorReply(std::string("internal error: ") + e.what());
  }
}

}  // namespace corvella
