export { ThemeEditorDialog } from "./ThemeEditorDialog";
export { ThemeEditorHost } from "./ThemeEditorHost";
