// Selection by click: a toggle, or with Shift a range from the anchor.

export interface SelectionState {
  selected: ReadonlySet<string>;
  anchor: string | null;
}

/** Adds the shown notes from the anchor to the clicked one (both included) or toggles the clicked one. */
export function selectNotes(state: SelectionState, id: string, range: boolean, shownIds: readonly string[]): SelectionState {
  const selected = new Set(state.selected);
  const from = state.anchor === null ? -1 : shownIds.indexOf(state.anchor);
  const to = shownIds.indexOf(id);
  if (range && state.anchor !== null && from >= 0 && to >= 0) {
    for (const between of shownIds.slice(Math.min(from, to), Math.max(from, to) + 1)) selected.add(between);
  } else if (range) {
    selected.add(id);
  } else if (selected.has(id)) {
    selected.delete(id);
  } else {
    selected.add(id);
  }
  return { selected, anchor: id };
}
