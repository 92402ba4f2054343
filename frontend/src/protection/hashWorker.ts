// Runs the 100,000 rounds away from the window's thread.
import { hashPassword, matchesStored } from "./hashedForm";
import type { HashRequest, HashReply } from "./hashMessages";

self.onmessage = (event: MessageEvent<HashRequest>) => {
  const request = event.data;
  const reply: HashReply =
    request.kind === "hash"
      ? { id: request.id, value: hashPassword(request.password) }
      : { id: request.id, value: matchesStored(request.answer, request.stored) };
  self.postMessage(reply);
};
