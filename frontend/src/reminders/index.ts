import { lazyScreen } from "../shell";

export { QuickCaptureOverlay } from "./QuickCaptureOverlay";
export { ReminderAlertOverlay } from "./ReminderAlertOverlay";

// Mounted with the dashboard once fetched, so its list follows the host's events while closed.
export const RemindersPanel = lazyScreen(() => import("./RemindersPanel").then((m) => m.RemindersPanel), { neededWhen: ({ open }) => open });
