// The UI's one door to the host. Nothing else reads window.corvellaHost: the
// desktop window injects it before the page loads, the browser host defines the
// same object, and without either the UI still runs with every call refused.
export { App, HostUnavailableError, isHostUnavailable, type BatchStep, type ClipperStatus, type ImportFormat, type ImportReport, type SpellingAnswer, type SyncMachine, type SyncStatus, type UpdateInfo } from "./operations";
export { hasHost, onHostEvent, type CorvellaHost, type ExchangeProgress, type HostEventName, type HostEvents, type ReminderAlert } from "./transport";
