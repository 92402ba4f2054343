export { FolderTabs, FOLDERS_LIST, FOLDER_DRAG_PREFIX } from "./FolderTabs";
export { AllProjectsDialog } from "./AllProjectsDialog";
export { RenameProjectDialog } from "./RenameProjectDialog";
export { useFolders, selectFolderInLocation, type FoldersState } from "./useFolders";
export { moveNotes } from "./folderStore";
export { NotebooksSidebar } from "./NotebooksSidebar";
export { useViewMode } from "./useViewMode";
