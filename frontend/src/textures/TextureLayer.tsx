import { textureById, textureUrl } from "./catalog";
import type { TextureSettings } from "./settings";
import { useTextureSettings } from "./useTextureSettings";

/** The texture laid behind an area's content; draws nothing for "No texture". */
export function TextureLayerView({ settings, rounded = "" }: { settings: TextureSettings; rounded?: string }) {
  const texture = textureById(settings.textureId);
  const url = texture && textureUrl(texture);
  if (!url) return null;
  return (
    <div
      aria-hidden="true"
      data-testid="texture-layer"
      data-texture-id={settings.textureId}
      className={`pointer-events-none absolute inset-0 -z-10 bg-cover bg-center ${rounded}`}
      style={{ backgroundImage: `url("${url}")`, opacity: settings.opacity, mixBlendMode: settings.blendMode }}
    />
  );
}

/** The same, following the stored settings. The parent must be positioned and isolated (its own stacking context). */
export function TextureLayer({ rounded }: { rounded?: string }) {
  const [settings] = useTextureSettings();
  return <TextureLayerView settings={settings} {...(rounded === undefined ? {} : { rounded })} />;
}
