import { useState } from "react";
import { useUiEvent } from "../shell";
import { ThemeEditorDialog } from "./ThemeEditorDialog";

/** Mounted once by the shell; Settings' "Theme" row opens the editor. */
export function ThemeEditorHost() {
  const [open, setOpen] = useState(false);
  useUiEvent("corvella:open-theme-editor", () => setOpen(true));
  return open ? <ThemeEditorDialog onClose={() => setOpen(false)} /> : null;
}
