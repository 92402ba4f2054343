interface RangeFieldProps {
  label: string;
  value: number;
  min: number;
  max: number;
  step: number;
  testId: string;
  onChange(value: number): void;
}

export function RangeField({ label, value, min, max, step, testId, onChange }: RangeFieldProps) {
  return (
    <label className="flex flex-col gap-1 text-xs text-foreground/60">
      <span className="flex justify-between">
        {label}
        <span data-testid={`${testId}-value`}>{value}px</span>
      </span>
      <input
        type="range"
        data-testid={testId}
        min={min}
        max={max}
        step={step}
        value={value}
        onChange={(event) => onChange(Number(event.target.value))}
        className="accent-orange-500"
      />
    </label>
  );
}
