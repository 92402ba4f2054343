import { GuidedTour } from "./GuidedTour";
import { StyleChooser } from "./StyleChooser";

/** Both first-run guides; the tour stands above the chooser until it ends. */
export function Onboarding() {
  return (
    <>
      <StyleChooser />
      <GuidedTour />
    </>
  );
}
