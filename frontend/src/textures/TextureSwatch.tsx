import { textureUrl, type Texture } from "./catalog";

interface TextureSwatchProps {
  texture: Texture;
  size: number;
  selected: boolean;
  onSelect(): void;
}

export function TextureSwatch({ texture, size, selected, onSelect }: TextureSwatchProps) {
  const url = textureUrl(texture);
  const ring = selected ? "scale-[1.06] ring-3 ring-[#FF9500]" : "ring-1 ring-white/15 hover:ring-white/40";
  return (
    <button
      type="button"
      role="radio"
      aria-checked={selected}
      aria-label={texture.name}
      title={texture.name}
      data-testid={`texture-${texture.id}`}
      onClick={onSelect}
      style={{ width: size, height: size, backgroundColor: texture.swatch, ...(url ? { backgroundImage: `url("${url}")` } : {}) }}
      className={`group relative flex items-center justify-center overflow-hidden rounded-full bg-cover bg-center transition focus-visible:outline-none focus-visible:ring-3 focus-visible:ring-primary ${ring} ${url ? "" : "border-2 border-dashed border-white/40"}`}
    >
      {url ? (
        // Always shown where there is no hover; on hover otherwise.
        <span className="rounded bg-black/60 px-1.5 py-0.5 text-[10px] font-medium text-white opacity-100 transition-opacity [@media(hover:hover)]:opacity-0 [@media(hover:hover)]:group-hover:opacity-100">
          {texture.name}
        </span>
      ) : (
        <span className="text-xs text-white/70">None</span>
      )}
    </button>
  );
}
