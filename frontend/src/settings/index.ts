import { lazyScreen } from "../shell";

export const SettingsScreen = lazyScreen(() => import("./SettingsScreen").then((m) => m.SettingsScreen), { neededWhen: ({ open }) => open });
export const KeyboardShortcutsDialog = lazyScreen(() => import("./KeyboardShortcutsDialog").then((m) => m.KeyboardShortcutsDialog), {
  neededWhen: ({ open }) => open,
});
