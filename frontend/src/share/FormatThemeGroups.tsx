import { activeTheme, applyTheme, aspectRatios, themes } from "./cardDesign";
import { backgroundStyle } from "./cardBackground";
import { ChoiceButton, Group } from "./ChoiceButton";
import type { DesignControlProps } from "./controlTypes";

export function FormatThemeGroups({ design, update }: DesignControlProps) {
  const theme = activeTheme(design);
  return (
    <>
      <Group title="Format Layout">
        <div className="grid grid-cols-4 gap-2">
          {aspectRatios.map((ratio) => (
            <ChoiceButton
              key={ratio}
              label={ratio}
              testId={`share-ratio-${ratio}`}
              active={design.cardStyle.aspectRatio === ratio}
              onClick={() => update((d) => ({ ...d, cardStyle: { ...d.cardStyle, aspectRatio: ratio } }))}
              className="h-9"
            >
              {ratio}
            </ChoiceButton>
          ))}
        </div>
      </Group>
      <Group title="Themes">
        <div className="grid grid-cols-2 gap-2">
          {themes.map((t) => (
            <ChoiceButton key={t.name} label={t.name} active={theme === t} onClick={() => update((d) => applyTheme(d, t))} className="flex h-10 items-center gap-2 px-2">
              <span aria-hidden className="size-5 shrink-0 rounded border border-white/20" style={backgroundStyle(t.background)} />
              <span className="truncate" style={{ fontFamily: `"${t.fontFamily}"` }}>
                {t.name}
              </span>
            </ChoiceButton>
          ))}
        </div>
      </Group>
    </>
  );
}
