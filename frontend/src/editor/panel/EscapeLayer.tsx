import { createContext, useContext } from "react";
import { Layer, type LayerLevel } from "../../shell";

/** The level the panel stands on: a dialog, or a pane of the dashboard. */
export const PanelLevel = createContext<LayerLevel>("dashboard");

/**
 * Takes Escape for a popup inside the panel while it is open, so that the key
 * closes the popup and not the panel around it.
 */
export function EscapeLayer({ onEscape }: { onEscape(): void }) {
  return (
    <Layer level={useContext(PanelLevel)} onEscape={onEscape}>
      {null}
    </Layer>
  );
}
