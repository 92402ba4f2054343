import { useTheme } from "../appearance";
import { PresetCard } from "./PresetCard";
import { presetThemes, type PresetTheme } from "./presets";

interface ThemeStepProps {
  chosen: PresetTheme | null;
  onChosen(preset: PresetTheme): void;
  onSkip(): void;
  onManual(): void;
}

export function ThemeStep({ chosen, onChosen, onSkip, onManual }: ThemeStepProps) {
  const { applyTheme, isSaving } = useTheme();
  return (
    <>
      <h2 className="text-xl font-semibold">Choose a theme</h2>
      <p className="mb-4 text-sm text-foreground/60">or create a new one</p>
      <div className="grid grid-cols-2 gap-3 sm:grid-cols-3">
        {presetThemes.map((preset) => (
          <PresetCard
            key={preset.id}
            preset={preset}
            chosen={chosen?.id === preset.id}
            disabled={isSaving}
            onChoose={() => {
              // A failed save toasts and the chooser goes on regardless.
              applyTheme({ ...preset.theme });
              onChosen(preset);
            }}
          />
        ))}
      </div>
      <div className="mt-5 flex items-center justify-between text-sm">
        <button type="button" data-testid="chooser-manual" onClick={onManual} className="text-foreground/60 hover:text-foreground">
          I'll customize manually
        </button>
        <button type="button" data-testid="chooser-skip-theme" onClick={onSkip} className="font-medium text-[#FF9500] hover:brightness-110">
          Skip →
        </button>
      </div>
    </>
  );
}
