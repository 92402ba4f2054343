// A stand-in for the host in unit tests: answers calls from a handler table and
// delivers events the way both real transports do (a set of functions per
// event, so one function subscribed twice is one subscription).
import type { CorvellaHost } from "./transport";

export type FakeHandler = (...args: unknown[]) => unknown;

export interface FakeHost {
  calls: Array<{ op: string; args: unknown[] }>;
  emit(event: string, payload?: unknown): void;
  uninstall(): void;
}

export function installFakeHost(handlers: Record<string, FakeHandler> = {}): FakeHost {
  const calls: FakeHost["calls"] = [];
  const listeners = new Map<string, Set<(payload: unknown) => void>>();

  const host: CorvellaHost = {
    async call(op, ...args) {
      calls.push({ op, args });
      const handler = handlers[op];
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
