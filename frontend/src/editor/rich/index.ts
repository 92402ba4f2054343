export { Editor } from "./Editor";
export { keyCommand, type KeyCommand } from "./keys";
