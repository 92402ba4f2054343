import { paddingOf, radiusOf, type CardDesign } from "./cardDesign";
import { Group } from "./ChoiceButton";
import type { DesignControlProps } from "./controlTypes";
import { RangeField } from "./RangeField";

export function CardStyleGroup({ design, update }: DesignControlProps) {
  const style = design.cardStyle;
  const set = (patch: Partial<CardDesign["cardStyle"]>) => update((d) => ({ ...d, cardStyle: { ...d.cardStyle, ...patch } }));
  const toggle = (label: string, checked: boolean, testId: string, onChange: (value: boolean) => void) => (
    <label className="flex items-center justify-between text-sm">
      {label}
      <input type="checkbox" data-testid={testId} checked={checked} onChange={(event) => onChange(event.target.checked)} className="size-4 accent-orange-500" />
    </label>
  );
  return (
    <Group title="Card Style">
      <RangeField label="Padding" testId="share-padding" value={style.padding} min={16} max={128} step={4} onChange={(v) => set({ padding: paddingOf(v) })} />
      <RangeField label="Rounding" testId="share-rounding" value={style.borderRadius} min={0} max={64} step={4} onChange={(v) => set({ borderRadius: radiusOf(v) })} />
      {toggle("Show Logo", style.showLogo, "share-show-logo", (showLogo) => set({ showLogo }))}
      {toggle("Show Date", style.showDate, "share-show-date", (showDate) => set({ showDate }))}
    </Group>
  );
}
