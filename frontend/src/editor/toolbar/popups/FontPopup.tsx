import { fontChoices } from "../../../appearance";
import { keepSelection } from "../ToolbarButton";

/** The font list, each entry drawn in its own family. */
export function FontPopup({ onPick }: { onPick(family: string): void }) {
  return (
    <ul className="flex max-h-72 w-52 flex-col overflow-y-auto" aria-label="Font Family">
      {fontChoices.map((font) => (
        <li key={font.name}>
          <button
            type="button"
            style={{ fontFamily: font.family }}
            onMouseDown={keepSelection}
            onClick={() => onPick(font.family)}
            className="w-full rounded-md px-2 py-1.5 text-left hover:bg-white/10 focus-visible:bg-white/10 focus-visible:outline-none"
          >
            {font.name}
          </button>
        </li>
      ))}
    </ul>
  );
}
