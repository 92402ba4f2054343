import toast from "react-hot-toast";
import { useUiEvent } from "../shell";
import { createTaskFromSelection } from "./taskFromSelection";
import type { TasksState } from "./useTasks";

/** The window events the boards view answers, also while it is hidden. */
export function useBoardEvents(tasks: TasksState, onOpen: () => void, openNoteId: string | null) {
  useUiEvent("corvella:open-tasks", onOpen);
  useUiEvent("corvella:board-imported", (detail) => {
    void tasks.fetchBoards().then(() => {
      if (detail?.boardId) tasks.setCurrentBoardId(detail.boardId);
      onOpen();
    });
  });
  // Reloading the columns reloads the cards when the columns changed; the
  // cards are asked for as well, since an edit may have changed only them.
  useUiEvent("corvella:boards-refresh", () => {
    void tasks.fetchBoards();
    void tasks.fetchColumns(tasks.currentBoardId);
    void tasks.fetchTasks();
  });
  useUiEvent("corvella:create-task-from-selection", (detail) => {
    void createTaskFromSelection(detail?.text ?? "", openNoteId).then((outcome) => {
      if (outcome === "no-column") toast.error("Create a kanban board first");
      else if (outcome === "failed") toast.error("Failed to create task");
      else if (outcome === "created") {
        toast.success("Task created");
        void tasks.fetchTasks();
      }
    });
  });
}
