import js from "@eslint/js";
import { defineConfig, globalIgnores } from "eslint/config";
import reactHooks from "eslint-plugin-react-hooks";
import globals from "globals";
import tseslint from "typescript-eslint";

const throughHostService = "Reach the host through src/services/host, the only code that touches window.corvellaHost.";
const throughDataClient = "Use the data client from src/data; database operations are not called directly.";
const throughStorage = "Use src/services/storage: reads guarded with a fallback, failed writes logged.";
const throughSanitiser = "Render stored markup through sanitizeMarkup from src/services/markup.";
const throughShellToasters = "The shell mounts both toasters once; call toast() and leave the Toaster components to src/shell.";

const markupOnlyFromSanitiser =
  "Markup reaches the page only as sanitizeMarkup's output or escaped text (escapeText, escapeAttr, a literal).";
// A value that is safe markup by construction: a literal, or a call of the
// sanitiser, of the escapes, or of a reviewed wrapper whose result is the sanitiser's.
const safeMarkup = (at) =>
  `:not([${at}.type='Literal']):not([${at}.type='TemplateLiteral'][${at}.expressions.length=0])` +
  `:not([${at}.type='CallExpression'][${at}.callee.name=/^(sanitizeMarkup|escapeText|escapeAttr|titleMarkup)$/])`;
const unsafeMarkupSinks = [
  `AssignmentExpression[left.property.name=/^(innerHTML|outerHTML)$/]${safeMarkup("right")}`,
  `CallExpression[callee.property.name='insertAdjacentHTML']${safeMarkup("arguments.1")}`,
  `JSXAttribute[name.name='dangerouslySetInnerHTML'] > JSXExpressionContainer > ObjectExpression > Property[key.name='__html']${safeMarkup("value")}`,
  "JSXAttribute[name.name='dangerouslySetInnerHTML'] > JSXExpressionContainer[expression.type!='ObjectExpression']",
].map((selector) => ({ selector, message: markupOnlyFromSanitiser }));

// Each feature folder is one module: others import it through its index.ts,
// and the shared layers through theirs. A test may import another feature's
// fixtures; test doubles shared by many tests live in src/testing.
const features = [
  "appearance", "boards", "editMenu", "editor", "folders", "history", "notes", "onboarding", "palette",
  "protection", "reminders", "settings", "share", "shell", "textures", "themeEditor", "trash",
];
const throughIndex = "Import another feature, src/data or a src/services module through its index.ts; export what you need from there.";
const intoAnotherModule = {
  regex: `^(\\.\\./)+(${features.join("|")}|data|services/[^/]+)/(?!.*\\.fixtures$)`,
  message: throughIndex,
};
const sanitiserAndToasters = [
  { name: "dompurify", message: throughSanitiser },
  { name: "sonner", importNames: ["Toaster"], message: throughShellToasters },
  { name: "react-hot-toast", importNames: ["Toaster"], message: throughShellToasters },
];

const hostAccess = { property: "corvellaHost", message: throughHostService };
const databaseAccess = ["DBSelect", "DBInsert", "DBUpsert", "DBUpdate", "DBDelete", "DBBatch"].map((property) => ({
  object: "App",
  property,
  message: throughDataClient,
}));

export default defineConfig([
  // desktop-e2e is its own package with its own tooling.
  globalIgnores(["dist", "dist-bridge", "desktop-e2e"]),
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
    files: ["vite-plugins/**/*.ts", "vite.config.ts", "vite.bridge.config.ts", "eslint.config.js", "checks/**/*.js"],
    languageOptions: { globals: globals.node },
  },
  // The UI reaches the host through one module, and the database through one client;
  // the unit tests' stand-in for the host installs the object it replaces.
  {
    files: ["src/**/*.{ts,tsx}"],
    ignores: ["src/services/host/**", "src/testing/fakeHost.ts"],
    rules: {
      "no-restricted-globals": ["error", { name: "corvellaHost", message: throughHostService }],
      "no-restricted-properties": ["error", hostAccess, ...databaseAccess],
    },
  },
  // Local storage through one helper, markup through one sanitiser, toasters mounted once by the shell.
  {
    files: ["src/**/*.{ts,tsx}"],
    ignores: ["src/services/storage/**", "src/**/*.test.{ts,tsx}", "src/testSetup.ts"],
    rules: {
      "no-restricted-globals": [
        "error",
        { name: "corvellaHost", message: throughHostService },
        { name: "localStorage", message: throughStorage },
      ],
    },
  },
  // A file takes the last block's no-restricted-imports whole, so every block repeats the rules that still apply to it.
  {
    files: ["src/**/*.{ts,tsx}"],
    rules: { "no-restricted-imports": ["error", { paths: sanitiserAndToasters, patterns: [intoAnotherModule] }] },
  },
  {
    files: ["src/services/markup/**", "src/shell/toasters.tsx"],
    rules: { "no-restricted-imports": ["error", { patterns: [intoAnotherModule] }] },
  },
  // The sanitiser keeps its monopoly: nothing else writes markup into the page.
  {
    files: ["src/**/*.{ts,tsx}"],
    ignores: ["src/services/markup/**", "src/**/*.test.{ts,tsx}", "src/testSetup.ts"],
    rules: { "no-restricted-syntax": ["error", ...unsafeMarkupSinks] },
  },
  // The data client is built on the database operations, so only the host rule applies there.
  {
    files: ["src/data/**/*.{ts,tsx}"],
    rules: { "no-restricted-properties": ["error", hostAccess] },
  },
]);
