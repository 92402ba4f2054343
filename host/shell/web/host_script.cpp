/*
 * Holds the browser-side script and puts the tag that loads it into a page. In the browser, call()
 * sends one POST for each operation, while on() opens the event stream at first use and dispatch()
 * hands each message to the listeners of its event. On the host, injectHostScript() searches a
 * lower-cased copy of the page and inserts into the original.
 */
#include "shell/web/host_script.h"

#include <cctype>

#include "core/text.h"

namespace corvella {
namespace {

// dispatch() walks a copy of the listeners, so one may unsubscribe while it runs, and one that
// throws does not stop the rest. The stream stays open after the last listener leaves. A reply
// that is not JSON is thrown as its own text, or with the HTTP status when blank.
constexpr std::string_view kScript = R"js((() => {
  "use strict";
  const listeners = new Map();
  let stream = null;

  function dispatch(message) {
    let parsed;
    try {
      parsed = JSON.parse(message.data);
    } catch {
      return;
    }
    const subscribed = listeners.get(parsed.event);
    if (!subscribed) return;
    for (const fn of [...subscribed]) {
      try {
        fn(parsed.payload);
      } catch (error) {
        console.error(error);
      }
    }
  }

  async function call(op, ...args) {
    const response = await fetch("/api/call", {
      method: "POST",
      credentials: "same-origin",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ op, args }),
    });
    const text = await response.text();
    let answer;
    try {
      answer = JSON.parse(text);
    } catch {
      throw new Error(text.trim() || "host call failed: HTTP " + response.status);
    }
    if (answer.ok) return answer.result;
    throw new Error(answer.error);
  }

  function on(event, fn) {
    if (!stream) {
      stream = new EventSource("/api/events");
      stream.onmessage = dispatch;
    }
    let subscribed = listeners.get(event);
    if (!subscribed) listeners.set(event, (subscribed = new Set()));
    subscribed.add(fn);
    return () => {
      subscribed.delete(fn);
    };
  }

  window.corvellaHost = Object.freeze({ call, on });
})();
)js";

// Just past the `>` of the first start tag named `name`, or npos.
std::size_t afterStartTag(const std::string& lower, std::string_view name) {
  const std::string open = "<" + std::string(name);
  // In "<header><head>" the match at 0 is followed by "e" and skipped; the one at 8 is followed by
  // ">" at 13, so 14 is returned.
  for (std::size_t at = lower.find(open); at != std::string::npos; at = lower.find(open, at + 1)) {
    const std::size_t next = at + open.size();
    // "<head" must not match "<header".
    if (next < lower.size() && (lower[next] == '>' || std::isspace(static_cast<unsigned char>(lower[next])))) {
      const std::size_t close = lower.find('>', next);
      return close == std::string::npos ? close : close + 1;
    }
  }
  return std::string::npos;
}

}  // namespace

std::string_view hostScript() { return kScript; }

std::string injectHostScript(std::string_view html) {
  const std::string tag = "<script src=\"" + std::string(kHostScriptPath) + "\"></script>";
  // Positions found in the copy are used on the original, so lower-casing must keep the length.
  const std::string lower = lowerAscii(html);
  std::size_t at = afterStartTag(lower, "head");
  // Without a head tag the script goes after the html tag, and without either at the very start.
  if (at == std::string::npos) at = afterStartTag(lower, "html");
  if (at == std::string::npos) at = 0;
  std::string out(html);
  out.insert(at, tag);
  return out;
}

}  // namespace corvella
