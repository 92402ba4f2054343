import { ListPlus } from "lucide-react";
import { useContext, useState } from "react";
import { AddTaskSlot } from "./addTaskSlot";
import { PanelLevel } from "./EscapeLayer";
import { ToolButton } from "./ToolButton";

/** "Add task from note": toggles the popup that makes a task linked to this note. */
export function AddTaskTool({ noteId }: { noteId: string | null }) {
  const [open, setOpen] = useState(false);
  const level = useContext(PanelLevel);
  const popup = useContext(AddTaskSlot);
  if (!popup) return null;
  return (
    <div className="relative">
      <ToolButton icon={ListPlus} label="Add task from note" onClick={() => setOpen(!open)} active={open} testId="note-add-task" />
      {open && popup({ noteId, level: level === "dialog" ? "dialog" : "dashboard", onClose: () => setOpen(false) })}
    </div>
  );
}
