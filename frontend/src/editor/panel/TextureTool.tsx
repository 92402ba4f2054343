import { useRef, useState } from "react";
import { useOutsidePress } from "../../shell";
import { TextureFace, TexturePicker, useTextureSettings } from "../../textures";
import { EscapeLayer } from "./EscapeLayer";

/** "Change Background Texture": the chosen texture as the face, the compact picker in a popover. */
export function TextureTool() {
  const [open, setOpen] = useState(false);
  const [settings, change] = useTextureSettings();
  const root = useRef<HTMLDivElement>(null);
  // A press anywhere outside the button and its popover closes it.
  useOutsidePress(root, open, () => setOpen(false));
  return (
    <div ref={root} className="relative">
      <button
        type="button"
        title="Change Background Texture"
        aria-label="Change Background Texture"
        aria-expanded={open}
        data-testid="note-texture-button"
        onClick={() => setOpen(!open)}
        className="flex h-9 w-9 items-center justify-center rounded-lg text-foreground/70 transition-colors hover:bg-white/10 hover:text-foreground focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary"
      >
        <TextureFace settings={settings} />
      </button>
      {open && (
        <div
          role="dialog"
          aria-label="Note Texture Overlay"
          data-testid="note-texture-popover"
          className="absolute top-0 right-full z-20 mr-2 w-[264px] rounded-xl border border-white/10 bg-sidebar p-4 text-foreground shadow-2xl"
        >
          <EscapeLayer onEscape={() => setOpen(false)} />
          <h3 className="mb-3 text-sm font-semibold">Note Texture Overlay</h3>
          <TexturePicker compact settings={settings} onChange={change} />
        </div>
      )}
    </div>
  );
}
