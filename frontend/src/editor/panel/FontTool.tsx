import { ALargeSmall } from "lucide-react";
import { useRef, useState } from "react";
import { fontChoices, useTheme } from "../../appearance";
import { useOutsidePress } from "../../shell";
import { EscapeLayer } from "./EscapeLayer";

/** The font `step` places away from the current one, round the ends of the list. */
export function stepFont(current: string, step: number): string {
  const at = fontChoices.findIndex((f) => f.family === current);
  const count = fontChoices.length;
  const next = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
  return fontChoices[next]!.family;
}

const FONT_VARIABLE = "--font-family";

/**
 * "Change Font (Scroll to cycle)": the application's font. The wheel over the
 * button and the arrow keys step through the fonts; the list shows each in its
 * own face, previews the one under the pointer and chooses the one clicked.
 */
export function FontTool() {
  const { theme, updateThemeSettings } = useTheme();
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  const current = theme.fontFamily ?? fontChoices[0]!.family;
  const preview = (family: string | null) => document.documentElement.style.setProperty(FONT_VARIABLE, family ?? current);
  const choose = (family: string) => updateThemeSettings({ fontFamily: family });
  const step = (by: number) => choose(stepFont(current, by));
  const close = () => {
    preview(null);
    setOpen(false);
  };
  useOutsidePress(root, open, close);

  return (
    <div
      ref={root}
      className="relative"
      onWheel={(event) => event.deltaY !== 0 && step(event.deltaY > 0 ? 1 : -1)}
      onKeyDown={(event) => {
        const by = { ArrowDown: 1, ArrowRight: 1, ArrowUp: -1, ArrowLeft: -1 }[event.key];
        if (by === undefined) return;
        event.preventDefault();
        step(by);
      }}
    >
      <button
        type="button"
        title="Change Font (Scroll to cycle)"
        aria-label="Change Font (Scroll to cycle)"
        aria-expanded={open}
        data-testid="note-font-button"
        onClick={() => (open ? close() : setOpen(true))}
        className="flex h-9 w-9 items-center justify-center rounded-lg text-foreground/70 transition-colors hover:bg-white/10 hover:text-foreground focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary"
      >
        <ALargeSmall size={18} aria-hidden />
      </button>
      {open && (
        <div
          role="listbox"
          aria-label="Шрифт"
          data-testid="note-font-list"
          onMouseLeave={() => preview(null)}
          className="absolute top-0 right-full z-20 mr-2 max-h-80 w-56 overflow-y-auto rounded-xl border border-white/10 bg-sidebar p-2 text-foreground shadow-2xl"
        >
          <EscapeLayer onEscape={close} />
          <h3 className="px-2 pb-1 text-xs font-semibold tracking-wide text-foreground/60 uppercase">Шрифт</h3>
          {fontChoices.map((font) => {
            const chosen = font.family === current;
            return (
              <button
                key={font.family}
                type="button"
                role="option"
                aria-selected={chosen}
                onMouseEnter={() => preview(font.family)}
                onClick={() => {
                  // Choosing applies the font for good; nothing to restore.
                  choose(font.family);
                  setOpen(false);
                }}
                style={{ fontFamily: font.family }}
                className={`block w-full rounded-md px-2 py-1.5 text-left text-sm hover:bg-white/10 focus-visible:bg-white/10 focus-visible:outline-none ${chosen ? "text-primary" : ""}`}
              >
                {font.name}
              </button>
            );
          })}
        </div>
      )}
    </div>
  );
}
