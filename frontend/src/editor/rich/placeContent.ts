import { splitTopLevelLines, toEditorMarkup } from "../content";
import { sanitizeMarkup } from "../../services/markup";

/** Puts stored content into the editable area as the editor shows it. */
export function placeContent(area: HTMLElement, content: string): void {
  area.innerHTML = sanitizeMarkup(toEditorMarkup(content));
  splitTopLevelLines(area);
}
