export { SettingsScreen } from "./SettingsScreen";
export { KeyboardShortcutsDialog } from "./KeyboardShortcutsDialog";
