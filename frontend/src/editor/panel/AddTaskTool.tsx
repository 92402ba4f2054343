import { ListPlus } from "lucide-react";
import { useContext, useState } from "react";
import { AddTaskPopup } from "../../boards";
import { PanelLevel } from "./EscapeLayer";
import { ToolButton } from "./ToolButton";

/** "Add task from note": toggles the popup that makes a task linked to this note. */
export function AddTaskTool({ noteId }: { noteId: string | null }) {
  const [open, setOpen] = useState(false);
  const level = useContext(PanelLevel);
  return (
    <div className="relative">
      <ToolButton icon={ListPlus} label="Add task from note" onClick={() => setOpen(!open)} active={open} testId="note-add-task" />
      {open && <AddTaskPopup noteId={noteId} level={level === "dialog" ? "dialog" : "dashboard"} onClose={() => setOpen(false)} />}
    </div>
  );
}
