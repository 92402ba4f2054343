import { afterEach, describe, expect, it, vi } from "vitest";
import { ask, listenForEvents, webkitTransport, type ReplyHandler } from "./webkitTransport";

// A script message handler with reply, settled by the test as the host would:
// an answer as the rejection's message, a question let go as a resolution.
interface Asked {
  body: string;
  answer: (text: string) => void;
  letGo: () => void;
}

function heldHandler() {
  const asked: Asked[] = [];
  const handler: ReplyHandler = {
    postMessage: (body) =>
      new Promise((resolve, reject) => {
        asked.push({ body, answer: (text) => reject(new Error(text)), letGo: () => resolve(undefined) });
      }),
  };
  return { handler, asked };
}

afterEach(() => {
  vi.restoreAllMocks();
});

describe("ask", () => {
  it.each([
    { name: "the rejection's message is the answer", settle: () => Promise.reject(new Error('{"ok":true}')), text: '{"ok":true}' },
    { name: "an empty answer is still one", settle: () => Promise.reject(new Error("")), text: "" },
    { name: "a resolution is a question let go", settle: () => Promise.resolve("a value"), text: undefined },
    { name: "a rejection without a message", settle: () => Promise.reject(null), text: undefined },
  ])("$name", async ({ settle, text }) => {
    await expect(ask({ postMessage: settle }, "{}")).resolves.toBe(text);
  });
});

describe("the WebKit transport", () => {
  it("posts the call's text and gives back the host's", async () => {
    const channel = heldHandler();
    const transport = webkitTransport(channel.handler, heldHandler().handler);
    const reply = transport.send('{"op":"GetVersion","args":[]}');
    expect(channel.asked.map((a) => a.body)).toEqual(['{"op":"GetVersion","args":[]}']);
    channel.asked[0]?.answer('{"ok":true,"result":"1.4.0"}');
    await expect(reply).resolves.toEqual({ text: '{"ok":true,"result":"1.4.0"}', unreadable: "host call failed: unreadable reply" });
  });

  it("asks again after each answer and hands out its events in order", async () => {
    const mailbox = heldHandler();
    const deliver = vi.fn();
    webkitTransport(heldHandler().handler, mailbox.handler).listen(deliver);
    expect(mailbox.asked.map((a) => a.body)).toEqual([""]);
    mailbox.asked[0]?.answer('[{"event":"open-note","payload":"n1"},{"event":"notes-changed","payload":null}]');
    await vi.waitFor(() => expect(mailbox.asked).toHaveLength(2));
    mailbox.asked[1]?.answer('[{"payload":"no name"},7,{"event":"reminder-due","payload":"r1"}]');
    await vi.waitFor(() => expect(mailbox.asked).toHaveLength(3));
    expect(deliver.mock.calls).toEqual([
      ["open-note", "n1"],
      ["notes-changed", null],
      ["reminder-due", "r1"],
    ]);
  });

  it.each([
    { name: "a question let go (the page is on its way out)", settle: (a: Asked) => a.letGo(), logs: false },
    { name: "an answer that is not JSON", settle: (a: Asked) => a.answer("<html>"), logs: true },
    { name: "an answer that is not a list", settle: (a: Asked) => a.answer('{"event":"x"}'), logs: true },
  ])("stops asking after $name", async ({ settle, logs }) => {
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    const mailbox = heldHandler();
    const deliver = vi.fn();
    const ended = listenForEvents(mailbox.handler, deliver);
    const first = mailbox.asked[0];
    if (!first) throw new Error("the loop did not ask");
    settle(first);
    await ended;
    expect(mailbox.asked).toHaveLength(1);
    expect(deliver).not.toHaveBeenCalled();
    expect(logged.mock.calls.length > 0).toBe(logs);
  });
});
