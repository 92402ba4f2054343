import js from "@eslint/js";
import { defineConfig, globalIgnores } from "eslint/config";
import reactHooks from "eslint-plugin-react-hooks";
import globals from "globals";
import tseslint from "typescript-eslint";

const throughHostService = "Reach the host through src/services/host, the only code that touches window.corvellaHost.";
const throughDataClient = "Use the data client from src/data; database operations are not called directly.";

const hostAccess = { property: "corvellaHost", message: throughHostService };
const databaseAccess = ["DBSelect", "DBInsert", "DBUpsert", "DBUpdate", "DBDelete"].map((property) => ({
  object: "App",
  property,
  message: throughDataClient,
}));

export default defineConfig([
  // desktop-e2e is its own package with its own tooling.
  globalIgnores(["dist", "desktop-e2e"]),
  {
    files: ["**/*.{ts,tsx}"],
    extends: [js.configs.recommended, tseslint.configs.recommended],
    rules: {
      // Same convention tsc's noUnusedParameters follows: a leading underscore marks a deliberately unused name.
      "@typescript-eslint/no-unused-vars": ["error", { argsIgnorePattern: "^_", varsIgnorePattern: "^_" }],
    },
  },
  {
    files: ["src/**/*.{ts,tsx}"],
    extends: [reactHooks.configs.flat.recommended],
    languageOptions: { globals: globals.browser },
  },
  {
    files: ["build/**/*.ts", "vite.config.ts", "eslint.config.js"],
    languageOptions: { globals: globals.node },
  },
  // The UI reaches the host through one module, and the database through one client.
  {
    files: ["src/**/*.{ts,tsx}"],
    ignores: ["src/services/host/**"],
    rules: {
      "no-restricted-globals": ["error", { name: "corvellaHost", message: throughHostService }],
      "no-restricted-properties": ["error", hostAccess, ...databaseAccess],
    },
  },
  // The data client is built on the database operations, so only the host rule applies there.
  {
    files: ["src/data/**/*.{ts,tsx}"],
    rules: { "no-restricted-properties": ["error", hostAccess] },
  },
]);
