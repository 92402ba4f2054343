export { QuickCaptureOverlay } from "./QuickCaptureOverlay";
export { ReminderAlertOverlay } from "./ReminderAlertOverlay";
export { RemindersPanel } from "./RemindersPanel";
