import { textures } from "./catalog";
import { BlendChips, OpacitySlider } from "./TextureControls";
import type { TextureSettings } from "./settings";
import { TextureSwatch } from "./TextureSwatch";

interface TexturePickerProps {
  settings: TextureSettings;
  onChange(changes: Partial<TextureSettings>): void;
  compact?: boolean;
}

/** Swatches, opacity and blend mode; the controls rest while "No texture" is chosen. */
export function TexturePicker({ settings, onChange, compact = false }: TexturePickerProps) {
  const resting = settings.textureId === "none";
  return (
    <div data-testid="texture-picker" className="flex flex-col gap-4">
      <div role="radiogroup" aria-label="Texture" className="grid grid-cols-3 justify-items-center gap-3">
        {textures.map((texture) => (
          <TextureSwatch
            key={texture.id}
            texture={texture}
            size={compact ? 60 : 80}
            selected={settings.textureId === texture.id}
            onSelect={() => onChange({ textureId: texture.id })}
          />
        ))}
      </div>
      <fieldset disabled={resting} className={`flex flex-col gap-3 transition-opacity ${resting ? "pointer-events-none opacity-30" : ""}`}>
        <OpacitySlider opacity={settings.opacity} onChange={(opacity) => onChange({ opacity })} />
        <BlendChips blendMode={settings.blendMode} onChange={(blendMode) => onChange({ blendMode })} />
      </fieldset>
    </div>
  );
}
