import { useEffect, useEffectEvent } from "react";
import { escapeTakenByLayer, isTextTarget } from "../shell";
import { dashboardKey, type DashboardKeyAction } from "./dashboardKeys";

/**
 * Registers the dashboard's shortcuts in the capture phase, so they run before
 * every other key handler; a handled key has its default cancelled and, where
 * the table says so, goes no further. Escape that a layer already took is left alone.
 */
export function useDashboardKeys(run: (action: DashboardKeyAction) => boolean): void {
  const onKey = useEffectEvent((event: KeyboardEvent) => {
    const found = dashboardKey(event, isTextTarget(event.target));
    if (!found) return;
    if (found.action === "escape" && escapeTakenByLayer(event)) return;
    if (!run(found.action)) return;
    if (found.action !== "escape") event.preventDefault();
    if (found.stop) event.stopImmediatePropagation();
  });
  useEffect(() => {
    const listener = (event: KeyboardEvent) => onKey(event);
    window.addEventListener("keydown", listener, { capture: true });
    return () => window.removeEventListener("keydown", listener, { capture: true });
  }, []);
}
