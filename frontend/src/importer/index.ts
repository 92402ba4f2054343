import { lazyScreen } from "../shell";

export const ImportDialog = lazyScreen(() => import("./ImportDialog").then((m) => m.ImportDialog), { opensOn: ["corvella:open-import", "corvella:import-dropped"] });
