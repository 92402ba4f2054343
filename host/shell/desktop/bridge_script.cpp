#include "shell/desktop/bridge_script.h"

namespace corvella {
namespace {

// call() posts the JSON text {op, args}; the host answers {ok, result|error}
// as text, so a failed call rejects with an Error carrying the host's text.
// on() starts asking the event handler for events; each answer is an array.
// The host's text arrives as the message of the reply's rejection (a reply
// that resolves went unanswered: the host let the question go).
constexpr std::string_view kScript = R"js((() => {
  "use strict";
  const handlers = window.webkit && window.webkit.messageHandlers;
  const channel = handlers && handlers.corvella;
  const mailbox = handlers && handlers.corvellaEvents;
  if (!channel || !mailbox || window.corvellaHost) return;
  const listeners = new Map();
  let listening = false;

  async function ask(handler, body) {
    try {
      await handler.postMessage(body);
    } catch (answer) {
      return answer && answer.message;
    }
    return undefined;
  }

  async function call(op, ...args) {
    const reply = await ask(channel, JSON.stringify({ op, args }));
    let answer;
    try {
      answer = JSON.parse(reply);
    } catch {
      throw new Error("host call failed: unreadable reply");
    }
    if (answer.ok) return answer.result;
    throw new Error(answer.error);
  }

  function dispatch(event, payload) {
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

  // Events come only as the host's answers to this loop's questions.
  async function listen() {
    for (;;) {
      let events;
      try {
        events = JSON.parse(await ask(mailbox, ""));
      } catch (error) {
        console.error(error);
        return;
      }
      for (const { event, payload } of events) dispatch(event, payload);
    }
  }

  function on(event, fn) {
    if (!listening) {
      listening = true;
      void listen();
    }
    let subscribed = listeners.get(event);
    if (!subscribed) listeners.set(event, (subscribed = new Set()));
    subscribed.add(fn);
    return () => {
      subscribed.delete(fn);
    };
  }

  Object.defineProperty(window, "corvellaHost", {
    value: Object.freeze({ call, on }),
    enumerable: true,
  });
})();
)js";

}  // namespace

std::string_view bridgeScript() {
  return kScript;
}

bool isOwnPage(std::string_view uri) {
  constexpr std::string_view kHome = "app://localhost/";
  return uri.substr(0, kHome.size()) == kHome;
}

}  // namespace corvella
