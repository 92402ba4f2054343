import { lazyScreen } from "../shell";

export const ShareDialog = lazyScreen(() => import("./ShareDialog").then((m) => m.ShareDialog), { opensOn: ["corvella:open-share"] });
