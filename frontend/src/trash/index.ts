export { TrashDialog } from "./TrashDialog";
export { localDateTime } from "./localDateTime";
