import { useState } from "react";
import toast from "react-hot-toast";
import { dataClient, localUser } from "../data";

const REMINDER_TIME = "09:00";

export function DueDateField({ value, onChange, reminderText }: { value: string; onChange(value: string): void; reminderText: string }) {
  const [saved, setSaved] = useState(false);
  // An empty date field draws today's date in WebKit: a task without one shows words until a date is being chosen.
  const [choosing, setChoosing] = useState(false);
  const remind = async () => {
    const { error } = await dataClient.from("reminders").insert({ text: reminderText, date: value, time: REMINDER_TIME, completed: false, user_id: localUser.id });
    if (error) return void toast.error("Failed to create reminder");
    setSaved(true);
    setTimeout(() => setSaved(false), 1500);
  };
  return (
    <section>
      <h3 className="mb-1 text-xs font-semibold tracking-wide text-white/60 uppercase">Due date</h3>
      <div className="flex items-center gap-2">
        {value || choosing ? (
          <input
            type="date"
            aria-label="Due date"
            data-testid="task-due"
            autoFocus={!value}
            value={value}
            onChange={(e) => onChange(e.target.value)}
            onBlur={() => setChoosing(false)}
            className="h-8 rounded-md border border-white/10 bg-black/30 px-2 text-sm text-white [color-scheme:dark] focus:outline-none focus:ring-2 focus:ring-primary"
          />
        ) : (
          <>
            <span data-testid="task-no-due" className="text-sm text-white/50">
              No due date
            </span>
            <button type="button" data-testid="task-due-set" onClick={() => setChoosing(true)} className="rounded-md bg-white/10 px-2 py-1 text-xs hover:bg-white/15 focus:outline-none focus-visible:ring-2 focus-visible:ring-primary">
              Set due date
            </button>
          </>
        )}
        {value && (
          <>
            <button type="button" onClick={() => onChange("")} className="rounded-md px-2 py-1 text-xs text-white/70 hover:bg-white/10">
              Clear
            </button>
            <button type="button" data-testid="task-remind" title="Create a reminder at 09:00 on the due date" onClick={() => void remind()} className="rounded-md bg-white/10 px-2 py-1 text-xs hover:bg-white/15">
              Remind me
            </button>
          </>
        )}
        {saved && <span className="text-xs text-green-400">Reminder set</span>}
      </div>
    </section>
  );
}
