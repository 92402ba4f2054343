// The page-side bridges, built apart from the UI: one self-contained script
// per transport, no React, which the host programs embed and put into the page
// before the UI's own scripts. `--mode webkit` builds the desktop window's,
// `--mode http` the browser host's; each build writes only its own file.
import { defineConfig } from "vite";

const transports = ["webkit", "http"];

export default defineConfig(({ mode }) => {
  if (!transports.includes(mode)) throw new Error(`build the bridge with --mode ${transports.join(" or --mode ")}`);
  return {
    publicDir: false,
    build: {
      outDir: "dist-bridge",
      emptyOutDir: false,
      // Small, and read in the web inspector when something goes wrong.
      minify: false,
      rolldownOptions: {
        input: `src/services/host/bridge/${mode}.ts`,
        output: { format: "iife", entryFileNames: `${mode}.js`, intro: '"use strict";' },
      },
    },
  };
});
