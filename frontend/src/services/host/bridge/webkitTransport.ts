// The desktop window's transport: two WebKit script message handlers with reply.
import { readEvent, type Deliver, type Transport } from "./host";

/** A handler the host registered with a reply; postMessage's promise settles with it. */
export interface ReplyHandler {
  postMessage(body: string): Promise<unknown>;
}

/** The handler calls are posted to, and the one the page asks for host events. */
export interface WebKitHandlers {
  corvella?: ReplyHandler | undefined;
  corvellaEvents?: ReplyHandler | undefined;
}

/**
 * Posts `body` and returns the host's text. The host answers as the message of
 * the reply's rejection, never as a script value: WebKit carries a value
 * through a script context it drops after ten idle seconds, and one made in a
 * dropped context corrupts the next one's strings. A reply that resolves went
 * unanswered: the host let the question go.
 */
export async function ask(handler: ReplyHandler, body: string): Promise<string | undefined> {
  try {
    await handler.postMessage(body);
  } catch (answer) {
    const message = (answer as { message?: unknown } | null)?.message;
    return typeof message === "string" ? message : undefined;
  }
  return undefined;
}

// Events come only as the host's answers to this loop's questions, so page
// script cannot make them up. Each answer is an array of {event, payload}; an
// unanswered question means the page is on its way out. Ends when it stops asking.
export async function listenForEvents(mailbox: ReplyHandler, deliver: Deliver): Promise<void> {
  for (;;) {
    const text = await ask(mailbox, "");
    if (text === undefined) return;
    let events: unknown;
    try {
      events = JSON.parse(text);
    } catch (error) {
      console.error(error);
      return;
    }
    if (!Array.isArray(events)) {
      console.error(new Error("host events: not a list"));
      return;
    }
    for (const item of events) {
      const message = readEvent(item);
      if (message) deliver(message.event, message.payload);
    }
  }
}

export function webkitTransport(channel: ReplyHandler, mailbox: ReplyHandler): Transport {
  return {
    async send(call) {
      return { text: await ask(channel, call), unreadable: "host call failed: unreadable reply" };
    },
    listen(deliver) {
      void listenForEvents(mailbox, deliver);
    },
  };
}
