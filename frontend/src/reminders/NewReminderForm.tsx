import { CalendarDays } from "lucide-react";
import { primaryButton, textField } from "../shell";
import { toButtonDate } from "./dates";
import { DatePickerPopup } from "./DatePickerPopup";
import { REPEAT_CHOICES } from "./reminderRules";
import type { NewReminderForm as Form } from "./useNewReminder";

const FieldError = ({ text, id }: { text: string | undefined; id: string }) =>
  text ? (
    <p className="text-xs text-red-400" data-testid={id}>
      {text}
    </p>
  ) : null;

/** The message field; the rest appears once it holds text. */
export function NewReminderForm({ form }: { form: Form }) {
  const { errors, picking } = form;
  return (
    <form
      className="flex flex-col gap-3 border-b border-white/10 p-4"
      onSubmit={(event) => {
        event.preventDefault();
        void form.submit();
      }}
      // Enter in a field submits here, not by the browser's implicit submit,
      // which a disabled "Set Reminder" would block: Enter always answers.
      onKeyDown={(event) => {
        const field = event.target instanceof HTMLInputElement || event.target instanceof HTMLSelectElement;
        if (event.key !== "Enter" || !field || event.nativeEvent.isComposing) return;
        event.preventDefault();
        void form.submit();
      }}
    >
      <input
        className={textField}
        autoFocus
        placeholder="Write a message..."
        value={form.message}
        aria-invalid={Boolean(form.message && errors.text)}
        data-testid="reminder-message"
        onChange={(event) => form.setMessage(event.target.value)}
      />
      {form.message && (
        <>
          <FieldError text={errors.text} id="reminder-message-error" />
          <div className="flex gap-2">
            <div className="relative flex-1">
              <button
                type="button"
                className={`${textField} flex items-center gap-2 text-left`}
                aria-expanded={picking}
                data-testid="reminder-date-button"
                onClick={() => form.setPicking(!picking)}
              >
                <CalendarDays className="size-4 text-white/60" aria-hidden="true" />
                {toButtonDate(form.day)}
              </button>
              {picking && <DatePickerPopup selected={form.day} onSelect={form.chooseDay} />}
            </div>
            <input
              type="time"
              aria-label="Time"
              className={`${textField} w-32 [color-scheme:dark]`}
              value={form.time}
              data-testid="reminder-time"
              onChange={(event) => form.setTime(event.target.value)}
            />
          </div>
          <FieldError text={errors.date ?? errors.time} id="reminder-date-error" />
          <label className="flex items-center justify-between gap-3 text-sm text-white/70">
            Repeat
            <select
              className="h-9 rounded-lg border border-white/15 bg-black/30 px-2 text-sm text-white focus:outline-none focus:ring-2 focus:ring-primary/70"
              value={form.repeat}
              data-testid="reminder-repeat"
              onChange={(event) => form.setRepeat(event.target.value as Form["repeat"])}
            >
              {REPEAT_CHOICES.map(({ label, value }) => (
                <option key={value} value={value}>
                  {label}
                </option>
              ))}
            </select>
          </label>
          <button type="submit" className={primaryButton} disabled={!form.day || !form.time} data-testid="reminder-submit">
            Set Reminder
          </button>
        </>
      )}
    </form>
  );
}
