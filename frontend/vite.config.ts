import tailwindcss from "@tailwindcss/vite";
import react from "@vitejs/plugin-react";
import { defineConfig } from "vitest/config";
import { fontsPlugin } from "./vite-plugins/fontsPlugin.ts";
import { noteContentCssGuard } from "./vite-plugins/noteContentCss.ts";

export default defineConfig({
  // The host serves the build from memory at the root of its own origin.
  base: "/",
  plugins: [react(), tailwindcss(), fontsPlugin(), noteContentCssGuard()],
  build: {
    outDir: "dist",
    emptyOutDir: true,
  },
  test: {
    environment: "jsdom",
    // Only unit tests; browser and desktop suites live outside src/ and vite-plugins/.
    include: ["src/**/*.test.{ts,tsx}", "vite-plugins/**/*.test.ts"],
    setupFiles: ["./src/testSetup.ts"],
    // Tests that draw whole screens take seconds on a busy two-core machine;
    // Vitest's 5 s default fails them there while nothing is wrong.
    testTimeout: 20_000,
  },
});
