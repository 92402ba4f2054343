import { lazyScreen } from "../shell";

export const HistoryDialog = lazyScreen(() => import("./HistoryDialog").then((m) => m.HistoryDialog), { opensOn: ["corvella:show-history"] });
export { restoreAction, takeRememberedRestore } from "./restoreUndo";
