import { useUiEvent } from "../shell";
import { ChooseImport } from "./ChooseImport";
import { ConfirmDroppedImport } from "./ConfirmDroppedImport";
import { ImportFailed } from "./ImportFailed";
import { ImportReportDialog } from "./ImportReportDialog";
import { useImporter } from "./useImporter";

/** "Import notes…": what to import, then the report or what went wrong. */
export function ImportDialog() {
  const importer = useImporter();
  useUiEvent("corvella:open-import", importer.open);
  useUiEvent("corvella:import-dropped", ({ paths }) => importer.offer(paths));
  const { step } = importer;
  switch (step.at) {
    case "choosing":
      return <ChooseImport onChoose={(kind, format) => void importer.start(kind, format)} onClose={importer.close} />;
    case "dropped":
      return <ConfirmDroppedImport paths={step.paths} onImport={() => void importer.importPaths(step.paths)} onClose={importer.close} />;
    case "report":
      return <ImportReportDialog report={step.report} onClose={importer.close} />;
    case "failed":
      return <ImportFailed message={step.message} onRetry={importer.open} onClose={importer.close} />;
    default:
      return null;
  }
}
