import { Ban } from "lucide-react";
import { keepSelection } from "../ToolbarButton";
import type { PaletteEntry } from "../palettes";

interface SwatchesProps {
  palette: readonly PaletteEntry[];
  clearTooltip: string;
  onPick(color: string | "clear"): void;
  onRemove(entry: PaletteEntry): void;
}

const swatch = "h-7 w-7 rounded-md border border-white/20 focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary";

/** Five a row: first the swatch that clears, then the palette; a right click removes an entry. */
export function Swatches({ palette, clearTooltip, onPick, onRemove }: SwatchesProps) {
  return (
    <div className="grid grid-cols-5 gap-1.5" data-testid="palette-swatches">
      <button type="button" title={clearTooltip} aria-label={clearTooltip} onMouseDown={keepSelection} onClick={() => onPick("clear")} className={`${swatch} flex items-center justify-center text-white/60`}>
        <Ban size={14} />
      </button>
      {palette.map((entry) => {
        const tooltip = `${entry.name} — right-click to remove`;
        return (
          <button
            key={entry.id}
            type="button"
            title={tooltip}
            aria-label={tooltip}
            style={{ backgroundColor: entry.color }}
            className={swatch}
            onMouseDown={keepSelection}
            onClick={() => onPick(entry.color)}
            onContextMenu={(event) => {
              event.preventDefault();
              onRemove(entry);
            }}
            // The keyboard's way to what the right click does.
            onKeyDown={(event) => {
              if (event.key !== "Delete") return;
              event.preventDefault();
              onRemove(entry);
            }}
          />
        );
      })}
    </div>
  );
}
