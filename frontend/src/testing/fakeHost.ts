// A stand-in for the host in unit tests: answers calls from a handler table and
// delivers events the way both real transports do (a set of functions per
// event, so one function subscribed twice is one subscription).
import type { BatchStep, CorvellaHost } from "../services/host";

export type FakeHandler = (...args: unknown[]) => unknown;

export interface FakeHost {
  calls: Array<{ op: string; args: unknown[] }>;
  emit(event: string, payload?: unknown): void;
  uninstall(): void;
}

// The single operation each batch step stands for, with the texts it would be sent.
const singleCall = (step: BatchStep): [string, ...unknown[]] => {
  switch (step.op) {
    case "insert":
      return ["DBInsert", step.table, JSON.stringify(step.rows)];
    case "upsert":
      return ["DBUpsert", step.table, JSON.stringify(step.rows)];
    case "update":
      return ["DBUpdate", step.table, JSON.stringify(step.values), JSON.stringify(step.options)];
    case "delete":
      return ["DBDelete", step.table, JSON.stringify(step.options)];
  }
};

/**
 * Without a handler of its own, a batch runs its steps through the single
 * operations' handlers in order, and the first throw fails it. Nothing is
 * rolled back here: all-or-nothing is the real host's to show.
 */
function batchThroughSingles(handlers: Record<string, FakeHandler>): FakeHandler {
  return async (stepsJson) => {
    const answers: string[] = [];
    for (const step of JSON.parse(stepsJson as string) as BatchStep[]) {
      const [op, ...args] = singleCall(step);
      const handler = handlers[op];
      if (!handler) throw new Error(`unknown operation: ${op}`);
      const answer: unknown = await handler(...args);
      answers.push(typeof answer === "string" ? answer : JSON.stringify(answer));
    }
    return `[${answers.join(",")}]`;
  };
}

export function installFakeHost(handlers: Record<string, FakeHandler> = {}): FakeHost {
  const calls: FakeHost["calls"] = [];
  const answerBatch = batchThroughSingles(handlers);
  const listeners = new Map<string, Set<(payload: unknown) => void>>();

  const host: CorvellaHost = {
    async call(op, ...args) {
      calls.push({ op, args });
      const handler = handlers[op] ?? (op === "DBBatch" ? answerBatch : undefined);
      if (!handler) throw new Error(`unknown operation: ${op}`);
      return handler(...args);
    },
    on(event, fn) {
      const set = listeners.get(event) ?? new Set();
      listeners.set(event, set);
      set.add(fn);
      return () => {
        set.delete(fn);
      };
    },
  };
  window.corvellaHost = host;

  return {
    calls,
    emit(event, payload = null) {
      for (const fn of [...(listeners.get(event) ?? [])]) fn(payload);
    },
    uninstall() {
      delete window.corvellaHost;
    },
  };
}
