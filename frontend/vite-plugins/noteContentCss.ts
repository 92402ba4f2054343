import type { Plugin } from "vite";

/** Class names stored notes carry. No source file names them, so only this list keeps them honest. */
export const noteContentClasses = [
  // divider
  "my-4", "border-t-4", "border-gray-600",
  // table and cells
  "border-collapse", "w-full", "p-2", "min-w-[50px]",
  // column groups, grid and readable renditions
  "note-columns", "note-col", "flex", "gap-4", "flex-1", "flex-col", "gap-2",
  // checkbox shapes
  "cb-shape-default", "cb-shape-round", "cb-shape-square",
];

/** The classes in `classes` that no selector in `css` names. */
export function missingClassSelectors(css: string, classes: readonly string[]): string[] {
  return classes.filter((name) => {
    // Selectors escape brackets with a backslash: .min-w-\[50px\].
    const escaped = name.replace(/[^\w-]/g, (c) => `\\\\\\${c}`);
    // The name must end where the selector does, so "my-4" is not found inside "my-40".
    return !new RegExp(`\\.${escaped}(?![\\w\\\\-])`).test(css);
  });
}

/** Fails the build when the emitted CSS lacks a selector for any note content class. */
export function noteContentCssGuard(): Plugin {
  return {
    name: "corvella-note-content-css",
    apply: "build",
    enforce: "post",
    generateBundle(_options, bundle) {
      const css = Object.values(bundle)
        .flatMap((file) => (file.type === "asset" && file.fileName.endsWith(".css") ? [String(file.source)] : []))
        .join("\n");
      const missing = missingClassSelectors(css, noteContentClasses);
      if (missing.length > 0) this.error(`built CSS has no selector for note content classes: ${missing.join(", ")}`);
    },
  };
}
