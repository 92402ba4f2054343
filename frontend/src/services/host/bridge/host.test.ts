import { afterEach, describe, expect, it, vi } from "vitest";
import { createHost, type Deliver, type Reply, type Transport } from "./host";

// A transport whose calls wait until the test answers them, in any order.
function heldTransport() {
  const sent: Array<{ call: string; answer: (reply: Reply) => void }> = [];
  let deliver: Deliver | undefined;
  const listen = vi.fn((fn: Deliver) => {
    deliver = fn;
  });
  const transport: Transport = {
    send: (call) => new Promise((answer) => sent.push({ call, answer })),
    listen,
  };
  const answerText = (index: number, text: string | undefined) =>
    sent[index]?.answer({ text, unreadable: "host call failed: unreadable reply" });
  return {
    host: createHost(transport),
    sent,
    listen,
    answerText,
    emit: (event: string, payload: unknown) => deliver?.(event, payload),
  };
}

afterEach(() => {
  vi.restoreAllMocks();
});

describe("calls", () => {
  it("hands each call its own answer, whatever order the answers come in", async () => {
    const { host, sent, answerText } = heldTransport();
    const calls = [host.call("DBSelect", "notes", ""), host.call("GetVersion"), host.call("SetAutostart", true)];
    expect(sent.map((s) => JSON.parse(s.call))).toEqual([
      { op: "DBSelect", args: ["notes", ""] },
      { op: "GetVersion", args: [] },
      { op: "SetAutostart", args: [true] },
    ]);
    answerText(2, '{"ok":true,"result":null}');
    answerText(0, '{"ok":true,"result":"[{\\"id\\":\\"n1\\"}]"}');
    answerText(1, '{"ok":true,"result":"1.4.0"}');
    await expect(Promise.all(calls)).resolves.toEqual(['[{"id":"n1"}]', "1.4.0", null]);
  });

  it.each([
    { name: "a text", text: '{"ok":true,"result":""}', result: "" },
    { name: "a boolean", text: '{"ok":true,"result":false}', result: false },
    { name: "a record", text: '{"ok":true,"result":{"available":false}}', result: { available: false } },
    { name: "nothing", text: '{"ok":true}', result: undefined },
  ])("resolves with the result as the host typed it: $name", async ({ text, result }) => {
    const { host, answerText } = heldTransport();
    const call = host.call("Op");
    answerText(0, text);
    await expect(call).resolves.toEqual(result);
  });

  it.each([
    { name: "the host's error text, unchanged", text: '{"ok":false,"error":"insert into notes: UNIQUE constraint failed: notes.id"}', message: "insert into notes: UNIQUE constraint failed: notes.id" },
    { name: "a failure without a text", text: '{"ok":false}', message: "host call failed: unreadable reply" },
    { name: "a reply that is not JSON", text: "<html>", message: "host call failed: unreadable reply" },
    { name: "JSON that is no answer", text: "null", message: "host call failed: unreadable reply" },
    // WebKit resolves a reply the host let go (the main loop had closed) with nothing.
    { name: "a question the host let go", text: undefined, message: "host call failed: unreadable reply" },
  ])("rejects with an Error for $name", async ({ text, message }) => {
    const { host, answerText } = heldTransport();
    const call = host.call("DBInsert", "notes", "[{}]");
    answerText(0, text);
    await expect(call).rejects.toBeInstanceOf(Error);
    await expect(call).rejects.toHaveProperty("message", message);
  });

  it("leaves the other calls alone when one fails", async () => {
    const { host, answerText } = heldTransport();
    const failing = host.call("DBInsert");
    const fine = host.call("GetVersion");
    answerText(0, '{"ok":false,"error":"insert into notes: boom"}');
    answerText(1, '{"ok":true,"result":"1.4.0"}');
    await expect(failing).rejects.toThrow("insert into notes: boom");
    await expect(fine).resolves.toBe("1.4.0");
  });
});

describe("host events", () => {
  it("starts listening with the first listener, once", () => {
    const { host, listen } = heldTransport();
    void host.call("GetVersion");
    expect(listen).not.toHaveBeenCalled();
    host.on("notes-changed", () => {});
    host.on("open-note", () => {});
    expect(listen).toHaveBeenCalledTimes(1);
  });

  it("hands an event to every listener of its name, in the order they came, and to no other", () => {
    const { host, emit } = heldTransport();
    const heard: string[] = [];
    host.on("open-note", (id) => heard.push(`first ${String(id)}`));
    host.on("open-note", (id) => heard.push(`second ${String(id)}`));
    host.on("notes-changed", () => heard.push("wrong event"));
    emit("open-note", "n1");
    emit("tray-new-note", null);
    expect(heard).toEqual(["first n1", "second n1"]);
  });

  it("keeps handing out an event when one listener throws", () => {
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    const { host, emit } = heldTransport();
    const after = vi.fn();
    host.on("reminder-due", () => {
      throw new Error("listener failed");
    });
    host.on("reminder-due", after);
    emit("reminder-due", "r1");
    expect(after).toHaveBeenCalledWith("r1");
    expect(logged).toHaveBeenCalledWith(new Error("listener failed"));
  });

  it("takes one function subscribed twice as one subscription", () => {
    const { host, emit } = heldTransport();
    const fn = vi.fn();
    host.on("data-imported", fn);
    const leave = host.on("data-imported", fn);
    emit("data-imported", null);
    expect(fn).toHaveBeenCalledTimes(1);
    leave();
    emit("data-imported", null);
    expect(fn).toHaveBeenCalledTimes(1);
  });
});

describe("a listener removed", () => {
  it("hears nothing more, while the others still do; removing it again does nothing", () => {
    const { host, emit } = heldTransport();
    const gone = vi.fn();
    const stays = vi.fn();
    const leave = host.on("sync-status", gone);
    host.on("sync-status", stays);
    emit("sync-status", 1);
    leave();
    leave();
    emit("sync-status", 2);
    expect(gone.mock.calls).toEqual([[1]]);
    expect(stays.mock.calls).toEqual([[1], [2]]);
  });

  it("drops an event that comes after the last listener of its name left", () => {
    const logged = vi.spyOn(console, "error");
    const { host, emit } = heldTransport();
    const fn = vi.fn();
    host.on("download-finished", fn)();
    emit("download-finished", { path: "/tmp/a.png" });
    expect(fn).not.toHaveBeenCalled();
    expect(logged).not.toHaveBeenCalled();
  });

  it("changes who hears the next event, not the one being handed out", () => {
    const { host, emit } = heldTransport();
    const heard: string[] = [];
    let leaveSecond = () => {};
    host.on("open-reminders", (n) => {
      heard.push(`first ${String(n)}`);
      leaveSecond();
      host.on("open-reminders", (m) => heard.push(`late ${String(m)}`));
    });
    leaveSecond = host.on("open-reminders", (n) => heard.push(`second ${String(n)}`));
    emit("open-reminders", 1);
    expect(heard).toEqual(["first 1", "second 1"]);
    emit("open-reminders", 2);
    expect(heard).toEqual(["first 1", "second 1", "first 2", "late 2"]);
  });
});
