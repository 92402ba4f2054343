// Host calls the reminder screens make without waiting: a failure changes nothing on screen.
import { App } from "../services/host";

export function fireAndForget(call: () => Promise<unknown>): void {
  call().catch((thrown: unknown) => console.warn("[reminders] host call failed:", thrown));
}

export const completeReminder = (id: string) => fireAndForget(() => App.CompleteReminder(id));
export const snoozeReminder = (id: string, minutes: number) => fireAndForget(() => App.SnoozeReminder(id, minutes));
export const closeReminderAlert = () => fireAndForget(() => App.CloseReminderAlert());
