import { useEffect, useState, type ReactNode } from "react";
import { Plus } from "lucide-react";
import { addEntry, newEntryColor, readPalette, removeEntry, writePalette, type PaletteEntry, type PaletteKind } from "../palettes";
import { keepSelection } from "../ToolbarButton";
import { NewEntryForm } from "./NewEntryForm";
import { Swatches } from "./Swatches";

interface PalettePopupProps {
  kind: PaletteKind;
  title: string;
  clearTooltip: string;
  onPick(color: string | "clear"): void;
  onEscapeStep(step: (() => void) | null): void;
  children?: ReactNode;
}

/** A stored palette to pick from, with an "Add" form; every change is stored at once. */
export function PalettePopup({ kind, title, clearTooltip, onPick, onEscapeStep, children }: PalettePopupProps) {
  const [palette, setPalette] = useState(() => readPalette(kind));
  const [adding, setAdding] = useState(false);
  const change = (next: PaletteEntry[]) => {
    setPalette(next);
    writePalette(kind, next);
  };

  useEffect(() => {
    onEscapeStep(adding ? () => setAdding(false) : null);
    return () => onEscapeStep(null);
  }, [adding, onEscapeStep]);

  if (adding) {
    return (
      <NewEntryForm
        heading={kind === "text" ? "New Color" : "New Highlight"}
        startColor={newEntryColor[kind]}
        onBack={() => setAdding(false)}
        onSave={(color, name) => {
          change(addEntry(palette, color, name));
          setAdding(false);
        }}
      />
    );
  }
  return (
    <div className="flex w-56 flex-col gap-3">
      <div className="flex items-center justify-between">
        <span className="font-medium">{title}</span>
        <button type="button" onMouseDown={keepSelection} onClick={() => setAdding(true)} className="flex items-center gap-1 rounded-md px-2 py-1 text-xs hover:bg-white/10">
          <Plus size={12} /> Add
        </button>
      </div>
      <Swatches palette={palette} clearTooltip={clearTooltip} onPick={onPick} onRemove={(entry) => change(removeEntry(palette, entry.id))} />
      {children}
    </div>
  );
}
