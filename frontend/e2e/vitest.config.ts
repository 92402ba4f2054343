// The browser suite: Chromium against a real corvella-serve. Run from frontend/:
//   npx vitest run --config e2e/vitest.config.ts
// Files run one after another because every host also claims the clipper's fixed port.
import { defineConfig } from "vitest/config";

export default defineConfig({
  test: {
    environment: "node",
    include: ["e2e/**/*.spec.ts"],
    fileParallelism: false,
    testTimeout: 60_000,
    hookTimeout: 60_000,
  },
});
