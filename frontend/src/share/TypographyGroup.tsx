import { AlignCenter, AlignLeft, AlignRight } from "lucide-react";
import { alignments, fontFamilies, fontSizeOf, textColors, type CardDesign } from "./cardDesign";
import { ChoiceButton, Group } from "./ChoiceButton";
import type { DesignControlProps } from "./controlTypes";
import { RangeField } from "./RangeField";

const alignIcons = { left: AlignLeft, center: AlignCenter, right: AlignRight };

export function TypographyGroup({ design, update }: DesignControlProps) {
  const type = design.typography;
  const set = (patch: Partial<CardDesign["typography"]>) => update((d) => ({ ...d, typography: { ...d.typography, ...patch } }));
  return (
    <Group title="Typography">
      <p className="text-xs text-foreground/50">Font Family</p>
      <div className="grid grid-cols-2 gap-2">
        {fontFamilies.map((family) => (
          <ChoiceButton key={family} label={family} testId={`share-font-${family}`} active={type.fontFamily === family} onClick={() => set({ fontFamily: family })} className="h-9 text-sm" style={{ fontFamily: `"${family}"` }}>
            {family.split(" ")[0]}
          </ChoiceButton>
        ))}
      </div>
      <RangeField label="Size" testId="share-font-size" value={type.fontSize} min={14} max={64} step={1} onChange={(v) => set({ fontSize: fontSizeOf(v) })} />
      <p className="text-xs text-foreground/50">Text Color</p>
      <div className="flex gap-2">
        {textColors.map((color) => (
          <ChoiceButton key={color} label={color} active={type.color === color} onClick={() => set({ color })} className="size-7 rounded-full" style={{ backgroundColor: color }} />
        ))}
      </div>
      <p className="text-xs text-foreground/50">Alignment</p>
      <div className="flex gap-2">
        {alignments.map((align) => {
          const Icon = alignIcons[align];
          return (
            <ChoiceButton key={align} label={`Align ${align}`} active={type.align === align} onClick={() => set({ align })} className="flex size-9 items-center justify-center">
              <Icon size={16} aria-hidden />
            </ChoiceButton>
          );
        })}
      </div>
    </Group>
  );
}
