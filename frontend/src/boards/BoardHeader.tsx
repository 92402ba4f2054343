import { X } from "lucide-react";
import { useState } from "react";
import { App } from "../services/host";
import { confirmAction, runExchange } from "../shell";
import { BoardActions } from "./BoardActions";
import { BoardIconButton } from "./BoardIconButton";
import { BoardSwitcher } from "./BoardSwitcher";
import { CreateBoardDialog } from "./CreateBoardDialog";
import { TakeEscape } from "./TakeEscape";
import type { TasksState } from "./useTasks";

export function BoardHeader({ tasks, onClose }: { tasks: TasksState; onClose(): void }) {
  const [creating, setCreating] = useState(false);
  const [renaming, setRenaming] = useState(false);
  const board = tasks.boards.find((b) => b.id === tasks.currentBoardId);
  const remove = async () => {
    if (!board) return;
    const message = `Are you sure you want to delete board "${board.name}"? All columns and tasks within it will be permanently removed.`;
    if (await confirmAction(message)) await tasks.deleteBoard(board.id);
  };
  return (
    <header className="group flex items-center gap-2 border-b border-white/10 px-4 py-2" data-testid="board-header">
      <BoardIconButton board={board} onIcon={(icon) => board && void tasks.updateBoardIcon(board.id, icon)} />
      <BoardSwitcher
        boards={tasks.boards}
        currentId={tasks.currentBoardId}
        renaming={renaming}
        onChoose={tasks.setCurrentBoardId}
        onNew={() => setCreating(true)}
        onRename={(name) => board && void tasks.updateBoard(board.id, name)}
        onStopRenaming={() => setRenaming(false)}
      />
      {renaming && <TakeEscape onEscape={() => setRenaming(false)} />}
      {board && !renaming && (
        <BoardActions onRename={() => setRenaming(true)} onExport={() => void runExchange(() => App.ExportBoardDialog(board.id))} onImport={() => void runExchange(App.ImportBoardDialog)} onDelete={() => void remove()} />
      )}
      <span className="text-sm text-white/50" data-testid="board-column-count">· {tasks.columns.length} col</span>
      <button type="button" aria-label="Close tasks" title="Close" data-testid="board-close" onClick={onClose} className="ml-auto rounded-md p-1.5 text-white/60 hover:bg-white/10 hover:text-white">
        <X className="size-5" aria-hidden />
      </button>
      {creating && <CreateBoardDialog onCreate={(name) => void tasks.createBoard(name)} onClose={() => setCreating(false)} />}
    </header>
  );
}
