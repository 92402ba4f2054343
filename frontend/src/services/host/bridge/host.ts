// What both page-side bridges share: window.corvellaHost's call and on over a
// transport that carries one call's text to the host and brings its answer
// back, and hands over host events as they come.
import type { CorvellaHost } from "../transport";

/** What a transport got back for one call. */
export interface Reply {
  /** The host's answer, the JSON text {ok, result|error}; undefined when none came. */
  text: string | undefined;
  /** The message a call fails with when `text` is no answer. */
  unreadable: string;
}

export type Deliver = (event: string, payload: unknown) => void;

export interface Transport {
  /** Carries the JSON text {op, args} to the host; each call gets its own reply. */
  send(call: string): Promise<Reply>;
  /** Starts handing host events to `deliver`; asked once, when the page first listens. */
  listen(deliver: Deliver): void;
}

type Listener = (payload: unknown) => void;

/** One host event as both transports carry it, or undefined for anything else. */
export function readEvent(value: unknown): { event: string; payload: unknown } | undefined {
  if (typeof value !== "object" || value === null) return undefined;
  const { event, payload } = value as { event?: unknown; payload?: unknown };
  return typeof event === "string" ? { event, payload } : undefined;
}

function readAnswer(reply: Reply): unknown {
  let answer: unknown;
  try {
    answer = JSON.parse(reply.text ?? "");
  } catch {
    throw new Error(reply.unreadable);
  }
  if (typeof answer !== "object" || answer === null) throw new Error(reply.unreadable);
  const { ok, result, error } = answer as { ok?: unknown; result?: unknown; error?: unknown };
  if (ok === true) return result;
  // The host's text unchanged: the UI reads it as the failure's own words.
  throw new Error(typeof error === "string" ? error : reply.unreadable);
}

export function createHost(transport: Transport): CorvellaHost {
  const listeners = new Map<string, Set<Listener>>();
  let listening = false;

  function dispatch(event: string, payload: unknown): void {
    const subscribed = listeners.get(event);
    if (!subscribed) return;
    // A copy: a listener that subscribes or leaves while this event is handed
    // out changes who hears the next one, not this one.
    for (const fn of [...subscribed]) {
      try {
        fn(payload);
      } catch (error) {
        // One failing listener must not keep the event from the others.
        console.error(error);
      }
    }
  }

  return {
    async call(op, ...args) {
      return readAnswer(await transport.send(JSON.stringify({ op, args })));
    },
    on(event, fn) {
      if (!listening) {
        listening = true;
        transport.listen(dispatch);
      }
      let subscribed = listeners.get(event);
      if (!subscribed) listeners.set(event, (subscribed = new Set()));
      subscribed.add(fn);
      const own = subscribed;
      return () => {
        own.delete(fn);
      };
    },
  };
}
