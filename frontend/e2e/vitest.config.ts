// The browser suite: Chromium against a real corvella-serve. Run from frontend/:
//   npx vitest run --config e2e/vitest.config.ts
// Each file has a host of its own (free ports, its own folders), so files run
// side by side. Much of a file's time is spent waiting on the host's timers
// (the reminder scheduler looks every 30 s), so even two cores take two files;
// past a few the longest file alone sets the time and more only crowd the cores.
import { availableParallelism } from "node:os";
import { defineConfig } from "vitest/config";

const workers = Math.min(5, Math.max(2, Math.ceil(availableParallelism() / 3)));

export default defineConfig({
  test: {
    environment: "node",
    include: ["e2e/**/*.spec.ts"],
    fileParallelism: true,
    maxWorkers: workers,
    testTimeout: 60_000,
    hookTimeout: 60_000,
  },
});
