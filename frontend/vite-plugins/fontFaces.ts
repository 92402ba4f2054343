// Turns the @fontsource packages' stylesheets into the one the app serves:
// woff2 only, a few subsets, every face pointing at /fonts/.

/** Families, and per family the @fontsource stylesheets (weight, maybe "-italic") to serve. */
export const servedFonts = [
  { slug: "inter", variants: ["300", "400", "500", "600", "700"] },
  { slug: "montserrat", variants: ["300", "400", "500", "600", "700"] },
  { slug: "lora", variants: ["400", "400-italic", "600", "700"] },
  { slug: "merriweather", variants: ["300", "400", "700", "900"] },
  { slug: "jetbrains-mono", variants: ["400", "700"] },
  // Offered by the share designer's typography.
  { slug: "playfair-display", variants: ["400", "700"] },
  { slug: "space-mono", variants: ["400", "700"] },
];

/** Scripts the notes are written in; other subsets would only grow the build. */
export const servedSubsets = ["latin", "latin-ext", "cyrillic", "cyrillic-ext"];

export interface FontFace {
  family: string;
  style: string;
  weight: string;
  subset: string;
  /** woff2 file name inside the package's files/ folder. */
  file: string;
  unicodeRange: string;
}

const faceBlock = /@font-face\s*\{([^}]*)\}/g;
const descriptor = /([\w-]+)\s*:\s*([^;]+)/g;
const woff2Url = /url\(\.\/files\/([\w-]+\.woff2)\)/;

/** The faces in one @fontsource stylesheet whose subset is among `subsets`. */
export function fontFacesFrom(css: string, slug: string, subsets: readonly string[]): FontFace[] {
  const faces = [...css.matchAll(faceBlock)].map((block) => parseFace(block[1] ?? "", slug));
  return faces.filter((face) => subsets.includes(face.subset));
}

function parseFace(body: string, slug: string): FontFace {
  const value = new Map([...body.matchAll(descriptor)].map(([, name, text]) => [name, text?.trim() ?? ""]));
  const family = value.get("font-family")?.replace(/^['"]|['"]$/g, "");
  const style = value.get("font-style");
  const weight = value.get("font-weight");
  const file = woff2Url.exec(value.get("src") ?? "")?.[1];
  const unicodeRange = value.get("unicode-range");
  if (!family || !style || !weight || !file || !unicodeRange) {
    throw new Error(`@fontsource/${slug}: a @font-face lacks family, style, weight, woff2 source or unicode-range`);
  }
  // Files are named <slug>-<subset>-<weight>-<style>.woff2; the subset is what sits between.
  const prefix = `${slug}-`;
  const suffix = `-${weight}-${style}.woff2`;
  if (!file.startsWith(prefix) || !file.endsWith(suffix) || file.length <= prefix.length + suffix.length) {
    throw new Error(`@fontsource/${slug}: cannot read the subset from ${file}`);
  }
  return { family, style, weight, subset: file.slice(prefix.length, -suffix.length), file, unicodeRange };
}

/** The served stylesheet: one @font-face per face, each file under /fonts/. */
export function renderFontFaces(faces: readonly FontFace[]): string {
  return faces
    .map(
      (face) => `@font-face {
  font-family: "${face.family}";
  font-style: ${face.style};
  font-weight: ${face.weight};
  font-display: swap;
  src: url("/fonts/${face.file}") format("woff2");
  unicode-range: ${face.unicodeRange};
}
`,
    )
    .join("\n");
}
