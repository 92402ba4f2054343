import { DEFAULT_THEME, useTheme } from "../appearance";
import { fontChoices } from "../appearance";
import { secondaryButton } from "../shell";
import { ColorRow } from "./ColorRow";
import { MyThemes } from "./MyThemes";
import { ThemeCodeBox } from "./ThemeCodeBox";

const colorRows = [
  { key: "background", label: "Background" },
  { key: "sidebar", label: "Panel / Sidebar" },
  { key: "text", label: "Text Color" },
  { key: "accent", label: "Accent Color" },
] as const;

export function ThemeTab() {
  const { theme, updateThemeSettings, resetTheme, isSaving } = useTheme();
  const font = theme.fontFamily ?? DEFAULT_THEME.fontFamily;
  return (
    <div className="flex flex-col gap-4">
      {colorRows.map(({ key, label }) => (
        <ColorRow key={key} label={label} testId={`theme-${key}`} value={theme[key] ?? DEFAULT_THEME[key]} onApply={(color) => updateThemeSettings({ [key]: color })} />
      ))}
      <label className="flex flex-col gap-1 text-sm">
        Font Family
        <select
          data-testid="theme-font"
          value={font}
          onChange={(event) => updateThemeSettings({ fontFamily: event.target.value })}
          className="h-8 rounded-md border border-white/15 bg-black/30 px-2 text-sm focus:outline-none focus:ring-2 focus:ring-primary/70"
        >
          {fontChoices.map((choice) => (
            <option key={choice.name} value={choice.family}>
              {choice.name}
            </option>
          ))}
        </select>
      </label>
      <MyThemes />
      <ThemeCodeBox />
      <button type="button" data-testid="theme-reset" disabled={isSaving} className={`${secondaryButton} h-8`} onClick={resetTheme}>
        Reset to Defaults
      </button>
    </div>
  );
}
