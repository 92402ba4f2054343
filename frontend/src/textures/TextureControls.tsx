import { blendModes, type BlendMode } from "./catalog";

export function OpacitySlider({ opacity, onChange }: { opacity: number; onChange(opacity: number): void }) {
  return (
    <label className="flex flex-col gap-1 text-sm">
      <span className="flex justify-between">
        <span>Opacity</span>
        <span data-testid="texture-opacity-value">{Math.round(opacity * 100)}%</span>
      </span>
      <input
        type="range"
        min={0}
        max={1}
        step={0.01}
        value={opacity}
        data-testid="texture-opacity"
        className="accent-[#FF9500]"
        onChange={(event) => onChange(Number(event.target.value))}
      />
    </label>
  );
}

export function BlendChips({ blendMode, onChange }: { blendMode: BlendMode; onChange(mode: BlendMode): void }) {
  return (
    <div role="radiogroup" aria-label="Blend mode" className="flex flex-wrap gap-1.5">
      {blendModes.map((mode) => {
        const chosen = mode.value === blendMode;
        return (
          <button
            key={mode.value}
            type="button"
            role="radio"
            aria-checked={chosen}
            data-testid={`blend-${mode.value}`}
            onClick={() => onChange(mode.value)}
            className={`rounded-full px-2.5 py-1 text-xs transition-colors focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary ${chosen ? "bg-[#FF9500] text-black" : "bg-white/10 text-foreground hover:bg-white/15"}`}
          >
            {mode.label}
          </button>
        );
      })}
    </div>
  );
}
