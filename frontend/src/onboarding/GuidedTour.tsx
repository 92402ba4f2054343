import { driver, type Driver } from "driver.js";
import "driver.js/dist/driver.css";
import { useEffect, useRef, useState } from "react";
import { isTabKey, Layer, layerZ, type LayerLevel } from "../shell";
import { markTourSeen, shouldRunTour } from "./flags";
import { tourSteps } from "./tourSteps";
import "./tour.css";

/** Is this event's target inside a layer that stands above the tour (a reminder alert, the text menu)? */
function fromAboveTour(event: Event): boolean {
  const level = event.target instanceof Element ? event.target.closest<HTMLElement>("[data-layer]")?.dataset.layer : undefined;
  return level !== undefined && layerZ[level as LayerLevel] > layerZ.tour;
}

// The keys the library acts on besides Escape, which a layer marks as used.
const isTourKey = (event: KeyboardEvent) => isTabKey(event) || event.key === "ArrowLeft" || event.key === "ArrowRight";

/**
 * Tab and the arrow keys pressed in a layer above the tour are that layer's.
 * The library's window listener would otherwise pull Tab into its popover,
 * beneath the layer, and step the tour on with the arrows (it acts on their
 * release only when it saw their press). Registered just before the library's,
 * so it runs first; the layer's own handlers have run by then.
 */
function keepKeysAboveTour(event: KeyboardEvent): void {
  if (isTourKey(event) && fromAboveTour(event)) event.stopImmediatePropagation();
}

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
        window.removeEventListener("keydown", keepKeysAboveTour);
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
      window.addEventListener("keydown", keepKeysAboveTour);
      tour.current.drive();
    });
    return () => {
      cancelled = true;
      window.removeEventListener("keydown", keepKeysAboveTour);
      tour.current?.destroy();
    };
  }, [start]);
  // On its level, so Escape ends the tour before it reaches anything beneath;
  // a reminder alert or the text menu above the tour takes it first.
  return running ? <Layer level="tour" onEscape={() => endTour.current()}>{null}</Layer> : null;
}
