import { saveTextureSettings, TexturePicker, useTextureSettings } from "../textures";
import type { PresetTheme } from "./presets";
import { TexturePreviewCard } from "./TexturePreviewCard";

interface TextureStepProps {
  preset: PresetTheme | null;
  onBack(): void;
  onEnd(): void;
}

export function TextureStep({ preset, onBack, onEnd }: TextureStepProps) {
  const [settings, change] = useTextureSettings();
  return (
    <>
      <h2 className="text-xl font-semibold">
        Choose an overlay <span className="text-[#FF9500]">texture</span>
      </h2>
      <p className="mb-4 text-sm text-foreground/60">Applied as a transparent layer over your notes</p>
      <div className="flex gap-5">
        <div className="min-w-0 flex-1">
          <TexturePicker settings={settings} onChange={change} />
        </div>
        <TexturePreviewCard settings={settings} preset={preset} />
      </div>
      <div className="mt-5 flex items-center justify-between text-sm">
        <button type="button" data-testid="chooser-back" onClick={onBack} className="text-foreground/60 hover:text-foreground">
          ← Back
        </button>
        <span className="flex items-center gap-4">
          <button type="button" data-testid="chooser-skip-texture" onClick={onEnd} className="text-foreground/60 hover:text-foreground">
            Skip for now
          </button>
          <button
            type="button"
            data-testid="chooser-done"
            onClick={() => {
              saveTextureSettings(settings);
              onEnd();
            }}
            className="rounded-lg bg-[#FF9500] px-4 py-1.5 font-medium text-black hover:brightness-110"
          >
            Done →
          </button>
        </span>
      </div>
    </>
  );
}
