import { useState } from "react";
import { HexColorPicker } from "react-colorful";

const SIX_DIGITS = /^#[0-9a-f]{6}$/i;

interface ColorRowProps {
  label: string;
  value: string;
  testId: string;
  onApply(color: string): void;
}

/** A swatch that opens a saturation-and-hue picker, and a field applied only when it holds a full colour. */
export function ColorRow({ label, value, testId, onApply }: ColorRowProps) {
  const [open, setOpen] = useState(false);
  // What the user is typing; the theme's value shows again once it is applied elsewhere.
  const [typed, setTyped] = useState<string | null>(null);
  return (
    <div className="flex flex-col gap-1.5">
      <div className="flex items-center gap-2">
        <span className="flex-1 text-sm">{label}</span>
        <button
          type="button"
          aria-label={`${label}: pick a colour`}
          aria-expanded={open}
          data-testid={`${testId}-swatch`}
          onClick={() => setOpen(!open)}
          className="h-7 w-7 rounded-md border border-white/20 focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary"
          style={{ backgroundColor: value }}
        />
        <input
          aria-label={label}
          data-testid={`${testId}-field`}
          value={typed ?? value}
          spellCheck={false}
          onChange={(event) => {
            setTyped(event.target.value);
            if (SIX_DIGITS.test(event.target.value)) onApply(event.target.value);
          }}
          onBlur={() => setTyped(null)}
          className="h-7 w-[84px] rounded-md border border-white/15 bg-black/30 px-2 font-mono text-xs focus:outline-none focus:ring-2 focus:ring-primary/70"
        />
      </div>
      {open && (
        <div className="flex flex-col items-center gap-2 rounded-lg bg-black/20 p-2" data-testid={`${testId}-picker`}>
          <HexColorPicker color={value} onChange={onApply} />
          <button type="button" className="h-7 rounded-md bg-primary px-4 text-xs font-medium text-primary-foreground" onClick={() => setOpen(false)}>
            OK
          </button>
        </div>
      )}
    </div>
  );
}
