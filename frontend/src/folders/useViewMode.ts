// Tabs or sidebar, kept in local storage; "corvella:toggle-view" switches it.
import { useState } from "react";
import { readText, writeText } from "../services/storage";
import { useUiEvent } from "../shell";

const VIEW_MODE_KEY = "notes-view-mode";
const WIDTH_KEY = "notebooks-sidebar-width";
export type ViewMode = "tabs" | "sidebar";

export function useViewMode() {
  const [mode, setMode] = useState<ViewMode>(() => (readText(VIEW_MODE_KEY) === "sidebar" ? "sidebar" : "tabs"));
  const [width, setWidthState] = useState(() => {
    const stored = Number(readText(WIDTH_KEY));
    return Number.isFinite(stored) && stored >= 64 && stored <= 400 ? stored : 240;
  });
  useUiEvent("corvella:toggle-view", () =>
    setMode((current) => {
      const next = current === "sidebar" ? "tabs" : "sidebar";
      writeText(VIEW_MODE_KEY, next);
      return next;
    }),
  );
  const setWidth = (next: number) => {
    setWidthState(next);
    writeText(WIDTH_KEY, String(next));
  };
  return { mode, width, setWidth };
}
