import { useEffect, useState } from "react";
import { useUiEvent } from "../../shell";
import { onStoredChange } from "../../services/storage";
import { readToolbarLayout, TOOLBAR_LAYOUT_KEY, type ToolbarLayout } from "./layout";

/** The stored layout, reread when the settings save it or another window changes it. */
export function useToolbarLayout(): ToolbarLayout {
  const [layout, setLayout] = useState(readToolbarLayout);
  useUiEvent("bubble-menu-layout-changed", () => setLayout(readToolbarLayout()));
  useEffect(() => onStoredChange(TOOLBAR_LAYOUT_KEY, () => setLayout(readToolbarLayout())), []);
  return layout;
}
