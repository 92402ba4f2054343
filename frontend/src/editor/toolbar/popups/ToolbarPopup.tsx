import type { PopupKind } from "../items";
import type { ToolbarAction } from "../types";
import { CheckboxSettings } from "./CheckboxSettings";
import { EmojiPopup } from "./EmojiPopup";
import { FontPopup } from "./FontPopup";
import { LinkPopup } from "./LinkPopup";
import { PalettePopup } from "./PalettePopup";
import { TableGridPopup } from "./TableGridPopup";

const DEFAULT_CHECKBOX_COLOR = "#a855f7";

interface ToolbarPopupProps {
  kind: PopupKind;
  onPick(action: ToolbarAction): void;
  onEscapeStep(step: (() => void) | null): void;
}

/** The popup of one toolbar item; it reports only the finished choice. */
export function ToolbarPopup({ kind, onPick, onEscapeStep }: ToolbarPopupProps) {
  switch (kind) {
    case "textColor":
      return <PalettePopup kind="text" title="Text Color" clearTooltip="Default text color" onEscapeStep={onEscapeStep} onPick={(color) => onPick({ id: "textColor", color })} />;
    case "highlight":
      return <PalettePopup kind="highlight" title="Highlight" clearTooltip="Default background" onEscapeStep={onEscapeStep} onPick={(color) => onPick({ id: "highlight", color })} />;
    case "checklist":
      return (
        <PalettePopup
          kind="text"
          title="Checklist Color"
          clearTooltip="Default checkbox color"
          onEscapeStep={onEscapeStep}
          onPick={(color) => onPick({ id: "checklist", color: color === "clear" ? DEFAULT_CHECKBOX_COLOR : color })}
        >
          <CheckboxSettings />
        </PalettePopup>
      );
    case "fontFamily":
      return <FontPopup onPick={(family) => onPick({ id: "fontFamily", family })} />;
    case "emoji":
      return <EmojiPopup onPick={(emoji) => onPick({ id: "emoji", emoji })} />;
    case "insertTable":
      return <TableGridPopup onPick={({ rows, cols }) => onPick({ id: "insertTable", rows, cols })} />;
    case "link":
      return <LinkPopup onPick={(url) => onPick({ id: "link", url })} />;
  }
}
