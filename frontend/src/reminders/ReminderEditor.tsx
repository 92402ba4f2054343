import { primaryButton, secondaryButton, textField } from "../shell";
import type { ReminderEdit } from "./useReminderEdit";

/** Inline editor; Escape is routed here by the panel's layer, so only Enter is handled locally. */
export function ReminderEditor({ edit }: { edit: ReminderEdit }) {
  const { draft } = edit;
  if (!draft) return null;
  return (
    <div className="flex flex-col gap-2" data-testid="reminder-editor">
      <input
        className={textField}
        autoFocus
        aria-label="Reminder text"
        value={draft.text}
        data-testid="reminder-edit-text"
        onChange={(event) => edit.update({ text: event.target.value })}
        onKeyDown={(event) => {
          if (event.key === "Enter") {
            event.preventDefault();
            void edit.save();
          }
        }}
      />
      <div className="flex gap-2">
        <input
          type="date"
          aria-label="Date"
          className={`${textField} [color-scheme:dark]`}
          value={draft.date}
          data-testid="reminder-edit-date"
          onChange={(event) => edit.update({ date: event.target.value })}
        />
        <input
          type="time"
          aria-label="Time"
          className={`${textField} w-32 [color-scheme:dark]`}
          value={draft.time}
          data-testid="reminder-edit-time"
          onChange={(event) => edit.update({ time: event.target.value })}
        />
      </div>
      <div className="flex justify-end gap-2">
        <button type="button" className={secondaryButton} onClick={edit.cancel}>
          Cancel
        </button>
        <button type="button" className={primaryButton} onClick={() => void edit.save()} data-testid="reminder-edit-save">
          Save
        </button>
      </div>
    </div>
  );
}
