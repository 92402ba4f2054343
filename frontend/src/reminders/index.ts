export { ReminderAlertOverlay } from "./ReminderAlertOverlay";
