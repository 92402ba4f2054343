import { lazyScreen } from "../shell";
import type { BoardsViewProps } from "./BoardsView";

export type { BoardsViewProps } from "./BoardsView";
export { AddTaskPopup } from "./AddTaskPopup";

// Out of the first bundle: fetched once the first screen is painted, then
// mounted and kept, so a new database still gets its first board at start.
export const BoardsView = lazyScreen<BoardsViewProps>(() => import("./BoardsView").then((m) => m.BoardsView), {
  opensOn: ["corvella:open-tasks", "corvella:board-imported", "corvella:create-task-from-selection"],
  neededWhen: ({ open }) => open,
});
