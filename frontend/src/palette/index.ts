import { lazyScreen } from "../shell";

export const CommandPalette = lazyScreen(() => import("./CommandPalette").then((m) => m.CommandPalette), { opensOn: ["corvella:toggle-palette"] });
