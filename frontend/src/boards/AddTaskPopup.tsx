import { X } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { toast } from "sonner";
import { primaryButton } from "../shell";
import { reminderPreset, saveNoteTask } from "./addTaskRules";
import { TakeEscape } from "./TakeEscape";
import { useBoardChoice } from "./useAddTask";

const field = "h-8 w-full rounded-md border border-white/10 bg-black/30 px-2 text-sm text-white focus:outline-none focus:ring-2 focus:ring-primary [color-scheme:dark]";

/** "Add Task" beside the note editor: a task in any board's column, linked to the note, maybe with a reminder. */
export function AddTaskPopup({ noteId, onClose, level = "dashboard" }: { noteId: string | null; onClose(): void; level?: "dashboard" | "dialog" }) {
  const choice = useBoardChoice();
  const [text, setText] = useState("");
  const [remind, setRemind] = useState(false);
  const [when, setWhen] = useState(() => reminderPreset());
  const [saving, setSaving] = useState(false);
  // Enter is not stopped by the disabled button: a save under way refuses a second.
  const busy = useRef(false);
  const name = useRef<HTMLInputElement>(null);
  useEffect(() => {
    const timer = setTimeout(() => name.current?.focus(), 50);
    return () => clearTimeout(timer);
  }, []);
  const save = async () => {
    if (busy.current) return;
    if (!text.trim()) return void toast.error("Task text cannot be empty");
    if (!choice.columnId) return void toast.error("Select a column first");
    busy.current = true;
    setSaving(true);
    try {
      toast.success(await saveNoteTask({ text, columnId: choice.columnId, noteId, reminder: remind ? when : null }));
      onClose();
    } catch (thrown) {
      toast.error(thrown instanceof Error && thrown.message ? thrown.message : "Failed to save task");
    } finally {
      busy.current = false;
      setSaving(false);
    }
  };
  return (
    <div role="dialog" aria-label="Add Task" data-testid="add-task-popup" className="absolute top-0 right-full z-20 mr-2 flex w-72 flex-col gap-2 rounded-xl border border-white/10 bg-[#1c1c1e] p-3 text-white shadow-2xl">
      <TakeEscape level={level} onEscape={onClose} />
      <div className="flex items-center justify-between">
        <h3 className="text-sm font-semibold">Add Task</h3>
        <button type="button" aria-label="Close" onClick={onClose} className="rounded p-1 text-white/60 hover:bg-white/10">
          <X className="size-4" aria-hidden />
        </button>
      </div>
      <input ref={name} aria-label="Task name" data-testid="add-task-name" placeholder="Task name..." value={text} onChange={(e) => setText(e.target.value)} onKeyDown={(e) => e.key === "Enter" && !e.shiftKey && void save()} className={field} />
      <select aria-label="Board" value={choice.boardId} onChange={(e) => choice.setBoardId(e.target.value)} className={field}>
        {choice.boards.map((b) => <option key={b.id} value={b.id}>{b.name}</option>)}
      </select>
      <select aria-label="Column" data-testid="add-task-column" value={choice.columnId} onChange={(e) => choice.setColumnId(e.target.value)} className={field}>
        {choice.columns.map((c) => <option key={c.id} value={c.id}>{c.name}</option>)}
      </select>
      <button type="button" aria-pressed={remind} onClick={() => setRemind(!remind)} className={`rounded-md px-2 py-1 text-left text-xs ${remind ? "bg-primary/20 text-primary" : "bg-white/10 text-white/70"}`}>
        {remind ? "Reminder on" : "Reminder"}
      </button>
      {remind && (
        <div className="flex gap-2">
          <input type="date" aria-label="Reminder date" value={when.date} onChange={(e) => setWhen({ ...when, date: e.target.value })} className={field} />
          <input type="time" aria-label="Reminder time" value={when.time} onChange={(e) => setWhen({ ...when, time: e.target.value })} className={field} />
        </div>
      )}
      <button type="button" data-testid="add-task-save" disabled={saving || !text.trim()} onClick={() => void save()} className={primaryButton}>
        {saving ? "Saving..." : "Save"}
      </button>
    </div>
  );
}
