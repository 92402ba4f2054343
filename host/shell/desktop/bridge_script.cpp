#include "shell/desktop/bridge_script.h"

namespace corvella {
namespace {

// call() posts the JSON text {op, args}; the host answers {ok, result|error}
// as text, so a failed call rejects with an Error carrying the host's text.
constexpr std::string_view kScript = R"js((() => {
  "use strict";
  const handlers = window.webkit && window.webkit.messageHandlers;
  const channel = handlers && handlers.corvella;
  if (!channel || window.corvellaHost) return;
  const listeners = new Map();

  async function call(op, ...args) {
    const reply = await channel.postMessage(JSON.stringify({ op, args }));
    let answer;
    try {
      answer = JSON.parse(reply);
    } catch {
      throw new Error("host call failed: unreadable reply");
    }
    if (answer.ok) return answer.result;
    throw new Error(answer.error);
  }

  function on(event, fn) {
    let subscribed = listeners.get(event);
    if (!subscribed) listeners.set(event, (subscribed = new Set()));
    subscribed.add(fn);
    return () => {
      subscribed.delete(fn);
    };
  }

  function __dispatch(event, payload) {
    const subscribed = listeners.get(event);
    if (!subscribed) return;
    for (const fn of [...subscribed]) {
      try {
        fn(payload);
      } catch (error) {
        console.error(error);
      }
    }
  }

  Object.defineProperty(window, "corvellaHost", {
    value: Object.freeze({ call, on, __dispatch }),
    enumerable: true,
  });
})();
)js";

std::string literal(const nlohmann::json& value) {
  // ASCII only, so line and paragraph separators cannot end the statement.
  return value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string_view bridgeScript() {
  return kScript;
}

std::string dispatchScript(const std::string& event, const nlohmann::json& payload) {
  return "window.corvellaHost && window.corvellaHost.__dispatch(" + literal(event) + ", " +
         literal(payload) + ");";
}

}  // namespace corvella
