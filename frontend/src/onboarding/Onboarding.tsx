import { useState } from "react";
import { chooserSeen } from "./flags";
import { GuidedTour } from "./GuidedTour";
import { StyleChooser } from "./StyleChooser";

/**
 * Both first-run guides, one at a time: the style chooser first, then the tour
 * over the dashboard in the chosen theme, so it points at what it names.
 */
export function Onboarding() {
  const [chooserEnded, setChooserEnded] = useState(chooserSeen);
  return (
    <>
      {!chooserEnded && <StyleChooser onEnded={() => setChooserEnded(true)} />}
      <GuidedTour start={chooserEnded} />
    </>
  );
}
