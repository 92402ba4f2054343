import { lazyScreen } from "../shell";

export const SettingsScreen = lazyScreen(() => import("./SettingsScreen").then((m) => m.SettingsScreen), { neededWhen: ({ open }) => open });
