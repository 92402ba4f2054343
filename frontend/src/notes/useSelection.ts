// Notes picked with Ctrl/Cmd- and Shift-click; ranges follow the shown order.
import { useCallback, useState } from "react";
import type { ListedNote } from "./noteRecords";
import { selectNotes } from "./selectionRules";

export function useSelection(shownNotes: readonly ListedNote[]) {
  const [state, setState] = useState<{ selected: ReadonlySet<string>; anchor: string | null }>({ selected: new Set(), anchor: null });
  const select = useCallback(
    (id: string, range: boolean) => setState((s) => selectNotes(s, id, range, shownNotes.map((n) => n.id))),
    [shownNotes],
  );
  const clear = useCallback(() => setState({ selected: new Set(), anchor: null }), []);
  /** Just this note, as the anchor (a drag of an unselected note, the move shortcut). */
  const only = useCallback((id: string) => setState({ selected: new Set([id]), anchor: id }), []);
  return { selected: state.selected, anchor: state.anchor, select, clear, only };
}
