import { readFile } from "node:fs/promises";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import type { Plugin } from "vite";
import { fontFacesFrom, renderFontFaces, servedFonts, servedSubsets, type FontFace } from "./fontFaces.ts";

export interface FontBundle {
  /** The text of /fonts/fonts.css. */
  css: string;
  /** Every woff2 file the stylesheet names, by file name, with its path on disk. */
  files: Map<string, string>;
}

/** Reads the served faces out of the @fontsource packages installed under `root`. */
export async function loadFonts(root: string): Promise<FontBundle> {
  const resolve = createRequire(join(root, "package.json")).resolve;
  const faces: FontFace[] = [];
  const files = new Map<string, string>();
  for (const { slug, variants } of servedFonts) {
    for (const variant of variants) {
      const cssPath = resolve(`@fontsource/${slug}/${variant}.css`);
      for (const face of fontFacesFrom(await readFile(cssPath, "utf8"), slug, servedSubsets)) {
        faces.push(face);
        files.set(face.file, join(dirname(cssPath), "files", face.file));
      }
    }
  }
  return { css: renderFontFaces(faces), files };
}

/** Serves /fonts/fonts.css and its woff2 files in dev, and writes them to dist/fonts/ on build. */
export function fontsPlugin(): Plugin {
  let root = "";
  let loaded: Promise<FontBundle> | undefined;
  const fonts = () => (loaded ??= loadFonts(root));

  return {
    name: "corvella-fonts",
    configResolved(config) {
      root = config.root;
    },
    configureServer(server) {
      // Only names the stylesheet lists are answered; anything else falls through.
      server.middlewares.use((req, res, next) => {
        const name = /^\/fonts\/([^/?#]+)/.exec(req.originalUrl ?? "")?.[1];
        if (!name) return next();
        fonts()
          .then(async ({ css, files }) => {
            const path = files.get(name);
            if (name === "fonts.css") {
              res.setHeader("Content-Type", "text/css");
              res.end(css);
            } else if (path) {
              res.setHeader("Content-Type", "font/woff2");
              res.end(await readFile(path));
            } else {
              next();
            }
          })
          .catch(next);
      });
    },
    async generateBundle() {
      const { css, files } = await fonts();
      this.emitFile({ type: "asset", fileName: "fonts/fonts.css", source: css });
      for (const [name, path] of files) {
        this.emitFile({ type: "asset", fileName: `fonts/${name}`, source: await readFile(path) });
      }
    },
  };
}
