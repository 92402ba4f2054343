import type { CSSProperties } from "react";
import type { Background } from "./cardDesign";

const PATTERN_BASE = "#1a1a1a";

// Grey grain drawn once per UI run; the card repeats the tile.
let noiseTile: string | undefined;
function noiseUrl(): string {
  if (noiseTile !== undefined) return noiseTile;
  const canvas = document.createElement("canvas");
  canvas.width = canvas.height = 128;
  const context = canvas.getContext("2d");
  if (!context) return (noiseTile = "");
  const image = context.createImageData(128, 128);
  for (let i = 0; i < image.data.length; i += 4) {
    const shade = Math.floor(Math.random() * 256);
    image.data.set([shade, shade, shade, 28], i);
  }
  context.putImageData(image, 0, 0);
  return (noiseTile = canvas.toDataURL("image/png"));
}

const patternStyles: Record<string, () => CSSProperties> = {
  dots: () => ({ backgroundImage: "radial-gradient(#ffffff22 1px, transparent 1px)", backgroundSize: "20px 20px" }),
  grid: () => ({
    backgroundImage: "linear-gradient(#ffffff11 1px, transparent 1px), linear-gradient(90deg, #ffffff11 1px, transparent 1px)",
    backgroundSize: "30px 30px",
  }),
  lines: () => ({ backgroundImage: "repeating-linear-gradient(45deg, #ffffff08 0 10px, transparent 10px 20px)" }),
  noise: () => {
    const url = noiseUrl();
    return url ? { backgroundImage: `url(${url})`, backgroundSize: "128px 128px" } : {};
  },
};

/** The card's background as inline style. */
export function backgroundStyle(background: Background): CSSProperties {
  if (background.type === "solid") return { backgroundColor: background.color };
  if (background.type === "gradient") return { backgroundImage: `linear-gradient(${background.angle}deg, ${background.from}, ${background.to})` };
  return { backgroundColor: PATTERN_BASE, ...patternStyles[background.name]?.() };
}
