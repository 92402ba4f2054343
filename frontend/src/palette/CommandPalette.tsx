import { useState } from "react";
import { useUiEvent } from "../shell";
import { PalettePanel } from "./PalettePanel";

/**
 * Mounted once by the shell; the palette's key toggles it. The panel mounts
 * afresh at every opening, so query, hits and selection always start empty.
 */
export function CommandPalette() {
  const [open, setOpen] = useState(false);
  useUiEvent("corvella:toggle-palette", () => setOpen((was) => !was));
  return open ? <PalettePanel onClose={() => setOpen(false)} /> : null;
}
