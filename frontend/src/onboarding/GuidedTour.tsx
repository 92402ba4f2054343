import { driver, type Driver } from "driver.js";
import "driver.js/dist/driver.css";
import { useEffect, useRef, useState } from "react";
import { Layer } from "../shell";
import { markTourSeen, shouldRunTour } from "./flags";
import { tourSteps } from "./tourSteps";
import "./tour.css";

/** Runs the tour once `start` holds, when the profile and the local flag both say it has not been seen. */
export function GuidedTour({ start = true }: { start?: boolean }) {
  const tour = useRef<Driver | null>(null);
  const endTour = useRef<() => void>(() => {});
  const [running, setRunning] = useState(false);
  useEffect(() => {
    if (!start) return;
    let cancelled = false;
    void shouldRunTour().then((run) => {
      if (cancelled || !run) return;
      let ended = false;
      // Every way out ends here once. The library calls onDestroyed only after a
      // step has finished its highlight, so "Done" or "×" pressed quickly would
      // otherwise close the tour without remembering it; onDestroyStarted comes
      // first on every path, and then the tour is taken down here.
      const finish = () => {
        if (ended) return;
        ended = true;
        const current = tour.current;
        tour.current = null;
        setRunning(false);
        void markTourSeen();
        current?.destroy();
      };
      endTour.current = finish;
      tour.current = driver({
        steps: [...tourSteps],
        showProgress: true,
        progressText: "{{current}} of {{total}}",
        showButtons: ["next", "previous", "close"],
        nextBtnText: "Next",
        prevBtnText: "Previous",
        doneBtnText: "Done",
        overlayOpacity: 0.7,
        overlayClickBehavior: "close",
        popoverClass: "corvella-tour",
        onDestroyStarted: finish,
        onDestroyed: finish,
      });
      setRunning(true);
      tour.current.drive();
    });
    return () => {
      cancelled = true;
      tour.current?.destroy();
    };
  }, [start]);
  // On its level, so Escape ends the tour before it reaches anything beneath;
  // a reminder alert or the text menu above the tour takes it first.
  return running ? <Layer level="tour" onEscape={() => endTour.current()}>{null}</Layer> : null;
}
