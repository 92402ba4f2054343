import { lazyScreen } from "../shell";

export const TrashDialog = lazyScreen(() => import("./TrashDialog").then((m) => m.TrashDialog), { opensOn: ["corvella:open-trash"] });
export { localDateTime } from "./localDateTime";
