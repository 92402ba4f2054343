// Hashing through a module worker, so the window keeps drawing meanwhile.
// Where no worker can start (tests, a refused script) it runs here instead;
// the hashing code is then fetched, so it stays out of the first bundle.
import type { HashReply, HashRequest } from "./hashMessages";

type Pending = (value: string | boolean) => void;
type Ask = { kind: "hash"; password: string } | { kind: "match"; answer: string; stored: string };

let worker: Worker | null | undefined;
const pending = new Map<number, { resolve: Pending; ask: Ask }>();
let nextId = 1;

async function runHere(ask: Ask): Promise<string | boolean> {
  const { hashPassword, matchesStored } = await import("./hashedForm");
  return ask.kind === "hash" ? hashPassword(ask.password) : matchesStored(ask.answer, ask.stored);
}

function startWorker(): Worker | null {
  if (typeof Worker === "undefined") return null;
  try {
    const started = new Worker(new URL("./hashWorker.ts", import.meta.url), { type: "module" });
    started.onmessage = ({ data }: MessageEvent<HashReply>) => {
      pending.get(data.id)?.resolve(data.value);
      pending.delete(data.id);
    };
    // A worker that fails to load answers nothing: finish its work here and stop using it.
    started.onerror = () => {
      worker = null;
      for (const [id, { resolve, ask }] of pending) {
        pending.delete(id);
        void runHere(ask).then(resolve);
      }
    };
    return started;
  } catch {
    return null;
  }
}

function ask(request: Ask): Promise<string | boolean> {
  if (worker === undefined) worker = startWorker();
  if (!worker) return runHere(request);
  const id = nextId++;
  const target = worker;
  return new Promise((resolve) => {
    pending.set(id, { resolve, ask: request });
    target.postMessage({ id, ...request } satisfies HashRequest);
  });
}

export const hashProtectionPassword = async (password: string): Promise<string> => String(await ask({ kind: "hash", password }));

export const passwordMatches = async (answer: string, stored: string): Promise<boolean> =>
  (await ask({ kind: "match", answer, stored })) === true;
