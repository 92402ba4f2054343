// The textures on offer, the blend modes, and where their images are served.

export interface Texture {
  id: string;
  name: string;
  /** File under /textures/; none for "No texture". */
  file: string | null;
  /** Fills the swatch until the image is drawn. */
  swatch: string;
}

export const textures: readonly Texture[] = [
  { id: "none", name: "No texture", file: null, swatch: "transparent" },
  { id: "kraft", name: "Kraft", file: "Kraft texture.jpg", swatch: "#a68a64" },
  { id: "kraft2", name: "Kraft 2", file: "Kraft2 texture.jpg", swatch: "#8c7355" },
  { id: "linen_pro", name: "Linen Pro", file: "Linen texture.jpg", swatch: "#d1c7b7" },
  { id: "linen_pro2", name: "Linen Pro 2", file: "Linen2 texture.jpg", swatch: "#bdae9e" },
  { id: "moon", name: "Moon", file: "Moon texture.jpg", swatch: "#c0c0c0" },
  { id: "parchment", name: "Parchment", file: "Parchment texture.jpg", swatch: "#e5d3b3" },
  { id: "petal", name: "Pressed Petal", file: "Pressed Petal texture.jpg", swatch: "#d4b2b2" },
  { id: "wall", name: "Wall", file: "Wall texture.jpg", swatch: "#b0b0b0" },
];

export const blendModes = [
  { label: "Multiply", value: "multiply" },
  { label: "Color burn", value: "color-burn" },
  { label: "Overlay", value: "overlay" },
  { label: "Soft light", value: "soft-light" },
  { label: "Color dodge", value: "color-dodge" },
] as const;

export type BlendMode = (typeof blendModes)[number]["value"];

export const textureById = (id: string): Texture | undefined => textures.find((t) => t.id === id);

/** The image's address, file names escaped (they hold spaces). */
export const textureUrl = (texture: Texture): string | null => (texture.file ? `/textures/${encodeURIComponent(texture.file)}` : null);
