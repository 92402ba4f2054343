import { useState, type FormEvent } from "react";
import { customSnoozeMinutes } from "./alertRules";

const field =
  "h-10 rounded-lg border border-white/15 bg-black/40 px-3 text-sm text-white placeholder:text-white/40 " +
  "focus:outline-none focus:ring-2 focus:ring-orange-500/70";

/** Minutes or a clock time; typing in one field clears the other, so only one counts. */
export function CustomSnooze({ onSnooze }: { onSnooze: (minutes: number) => void }) {
  const [minutes, setMinutes] = useState("");
  const [time, setTime] = useState("");

  const apply = (event: FormEvent) => {
    event.preventDefault();
    const chosen = customSnoozeMinutes(minutes, time, new Date());
    if (chosen !== null) onSnooze(chosen);
  };

  return (
    <form className="flex flex-wrap items-center justify-center gap-3 text-sm text-white/60" onSubmit={apply} data-testid="reminder-alert-custom-panel">
      <input
        type="number"
        min={1}
        placeholder="Minutes"
        aria-label="Snooze minutes"
        autoFocus
        className={`${field} w-28`}
        value={minutes}
        data-testid="reminder-alert-minutes"
        onChange={(event) => {
          setMinutes(event.target.value);
          setTime("");
        }}
      />
      <span>or at</span>
      <input
        type="time"
        aria-label="Snooze until"
        className={`${field} w-32 [color-scheme:dark]`}
        value={time}
        data-testid="reminder-alert-time"
        onChange={(event) => {
          setTime(event.target.value);
          setMinutes("");
        }}
      />
      <button
        type="submit"
        disabled={!minutes && !time}
        className="h-10 rounded-full bg-orange-500 px-5 font-medium text-black hover:brightness-110 disabled:cursor-not-allowed disabled:opacity-40"
      >
        Snooze
      </button>
    </form>
  );
}
