import { gradients, patterns, sameBackground, solidColors, type Background } from "./cardDesign";
import { backgroundStyle } from "./cardBackground";
import { ChoiceButton, Group } from "./ChoiceButton";
import type { DesignControlProps } from "./controlTypes";

export function BackgroundGroup({ design, update }: DesignControlProps) {
  const choose = (background: Background) => update((d) => ({ ...d, background }));
  const swatch = (background: Background, label: string) => (
    <ChoiceButton
      key={label}
      label={label}
      active={sameBackground(design.background, background)}
      onClick={() => choose(background)}
      style={backgroundStyle(background)}
      className="size-8"
    />
  );
  return (
    <Group title="Background">
      <p className="text-xs text-foreground/50">Solid Colors</p>
      <div className="flex flex-wrap gap-2">{solidColors.map((color) => swatch({ type: "solid", color }, color))}</div>
      <p className="text-xs text-foreground/50">Gradients</p>
      <div className="flex flex-wrap gap-2">{gradients.map((g) => swatch(g, `${g.from} to ${g.to}`))}</div>
      <p className="text-xs text-foreground/50">Patterns</p>
      <div className="grid grid-cols-4 gap-2">
        {patterns.map((name) => (
          <ChoiceButton
            key={name}
            label={name}
            testId={`share-pattern-${name}`}
            active={sameBackground(design.background, { type: "pattern", name })}
            onClick={() => choose({ type: "pattern", name })}
            className="h-9 capitalize"
          >
            {name}
          </ChoiceButton>
        ))}
      </div>
    </Group>
  );
}
