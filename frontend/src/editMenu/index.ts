export { EditContextMenu } from "./EditContextMenu";
