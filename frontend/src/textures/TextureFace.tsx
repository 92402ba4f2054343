import { Layers } from "lucide-react";
import { textureById, textureUrl } from "./catalog";
import type { TextureSettings } from "./settings";

/** The toolbar button's face: the chosen texture at 70 %, or a plain icon without one. */
export function TextureFace({ settings }: { settings: TextureSettings }) {
  const texture = textureById(settings.textureId);
  const url = texture && textureUrl(texture);
  if (!url) return <Layers size={18} aria-hidden />;
  return <span aria-hidden className="h-5 w-5 rounded-full bg-cover bg-center opacity-70 ring-1 ring-white/30" style={{ backgroundImage: `url("${url}")` }} />;
}
