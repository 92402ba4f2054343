export { BoardsView, type BoardsViewProps } from "./BoardsView";
export { AddTaskPopup } from "./AddTaskPopup";
