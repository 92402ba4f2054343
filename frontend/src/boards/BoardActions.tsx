import { Download, Pencil, Trash2, Upload } from "lucide-react";
import type { ComponentType } from "react";

interface BoardActionsProps {
  onRename(): void;
  onExport(): void;
  onImport(): void;
  onDelete(): void;
}

const ACTIONS: { key: keyof BoardActionsProps; label: string; icon: ComponentType<{ className?: string }>; testId: string }[] = [
  { key: "onRename", label: "Rename board", icon: Pencil, testId: "board-rename-button" },
  { key: "onExport", label: "Export board to file (share with another user)", icon: Download, testId: "board-export" },
  { key: "onImport", label: "Import board from file (received from another user)", icon: Upload, testId: "board-import" },
  { key: "onDelete", label: "Delete board", icon: Trash2, testId: "board-delete" },
];

/** Shown while the pointer is over the header (and to the keyboard when focused). */
export function BoardActions(props: BoardActionsProps) {
  return (
    <span className="flex w-0 items-center gap-0.5 overflow-hidden opacity-0 transition-opacity group-hover:w-auto group-hover:opacity-100 focus-within:w-auto focus-within:opacity-100">
      {ACTIONS.map(({ key, label, icon: Icon, testId }) => (
        <button key={key} type="button" title={label} aria-label={label} data-testid={testId} onClick={props[key]} className={`rounded-md p-1.5 hover:bg-white/10 focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary ${key === "onDelete" ? "text-red-400" : "text-white/70"}`}>
          <Icon className="size-4" />
        </button>
      ))}
    </span>
  );
}
