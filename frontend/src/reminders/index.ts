export { ReminderAlertOverlay } from "./ReminderAlertOverlay";
export { RemindersPanel } from "./RemindersPanel";
