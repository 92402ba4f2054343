import { lazyScreen } from "../shell";

export const ThemeEditorHost = lazyScreen(() => import("./ThemeEditorHost").then((m) => m.ThemeEditorHost), { opensOn: ["corvella:open-theme-editor"] });
