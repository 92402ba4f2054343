import { useTheme } from "../../../appearance";
import { keepSelection } from "../ToolbarButton";

const choice = "flex-1 rounded-md px-2 py-1 text-xs transition-colors";

/** Size and shape of the theme's checkboxes, under the checklist palette. */
export function CheckboxSettings() {
  const { theme, updateThemeSettings } = useTheme();
  const size = theme.checkboxSize ?? 1;
  const shape = theme.checkboxStyle ?? "square";
  return (
    <div className="flex flex-col gap-2 border-t border-white/10 pt-3">
      <label className="flex items-center justify-between text-xs">
        <span>Checkbox Size</span>
        <span data-testid="checkbox-size-value">{`${size.toFixed(1)}x`}</span>
      </label>
      <input
        type="range"
        aria-label="Checkbox Size"
        className="accent-primary"
        min={0.8}
        max={2.5}
        step={0.1}
        value={size}
        onChange={(e) => updateThemeSettings({ checkboxSize: Math.round(Number(e.target.value) * 10) / 10 })}
      />
      <div className="flex gap-1 rounded-lg bg-black/30 p-1" role="group" aria-label="Checkbox shape">
        {(["square", "round"] as const).map((value) => (
          <button
            key={value}
            type="button"
            aria-pressed={shape === value}
            onMouseDown={keepSelection}
            onClick={() => updateThemeSettings({ checkboxStyle: value })}
            className={`${choice} ${shape === value ? "bg-primary/25 text-primary" : "hover:bg-white/10"}`}
          >
            {value === "square" ? "Square" : "Round"}
          </button>
        ))}
      </div>
    </div>
  );
}
