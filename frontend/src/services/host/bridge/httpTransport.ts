// The browser host's transport (corvella-serve): calls as POST /api/call, host
// events from one server-sent event stream. The session cookie goes along.
import { readEvent, type Deliver, type Transport } from "./host";

async function send(call: string) {
  const response = await fetch("/api/call", {
    method: "POST",
    credentials: "same-origin",
    headers: { "Content-Type": "application/json" },
    body: call,
  });
  const text = await response.text();
  // The gate answers a refused request in plain words; those are the message.
  return { text, unreadable: text.trim() || `host call failed: HTTP ${response.status}` };
}

function listen(deliver: Deliver): void {
  const stream = new EventSource("/api/events");
  stream.onmessage = (message: MessageEvent<string>) => {
    let parsed: unknown;
    try {
      parsed = JSON.parse(message.data);
    } catch {
      return;
    }
    const event = readEvent(parsed);
    if (event) deliver(event.event, event.payload);
  };
}

export const httpTransport: Transport = { send, listen };
