// The "Add tag" field as a small state machine: what is typed, whether the
// completion list shows, and which completion is highlighted. Keys go in, the
// next state and what the field asks of its note come out.
import { completions } from "./tagRules";

export interface TagFieldState {
  text: string;
  listOpen: boolean;
  /** The highlighted completion; -1 for none. */
  active: number;
}

export type TagFieldKey = "ArrowDown" | "ArrowUp" | "Enter" | "Escape" | "," | "Backspace";

export type TagFieldInput = { type: "text"; text: string } | { type: "key"; key: TagFieldKey };

/** What the note should do: take a tag, lose its last one, or nothing. */
export type TagFieldEffect = { type: "add"; name: string } | { type: "remove-last" } | null;

export interface TagFieldContext {
  inUse: readonly string[];
  present: readonly string[];
}

export interface TagFieldStep {
  state: TagFieldState;
  effect: TagFieldEffect;
  /** The key was the field's: the caller keeps it from going further (Escape closing the panel). */
  handled: boolean;
}

export const emptyField: TagFieldState = { text: "", listOpen: false, active: -1 };

export const suggestionsOf = (state: TagFieldState, context: TagFieldContext): string[] =>
  completions(state.text, context.inUse, context.present);

const add = (name: string): TagFieldStep => ({ state: emptyField, effect: { type: "add", name }, handled: true });
const stay = (state: TagFieldState, handled = true): TagFieldStep => ({ state, effect: null, handled });

export function stepTagField(state: TagFieldState, input: TagFieldInput, context: TagFieldContext): TagFieldStep {
  if (input.type === "text") {
    const next = { text: input.text, listOpen: false, active: -1 };
    return stay({ ...next, listOpen: suggestionsOf(next, context).length > 0 });
  }
  const shown = state.listOpen ? suggestionsOf(state, context) : [];
  switch (input.key) {
    case "ArrowDown":
    case "ArrowUp": {
      const offered = suggestionsOf(state, context);
      if (offered.length === 0) return stay(state, false);
      const step = input.key === "ArrowDown" ? 1 : -1;
      const from = state.listOpen ? state.active : -1;
      const active = from === -1 && step === -1 ? offered.length - 1 : (from + step + offered.length) % offered.length;
      return stay({ ...state, listOpen: true, active });
    }
    case "Enter": {
      const chosen = state.active >= 0 ? shown[state.active] : undefined;
      return add(chosen ?? state.text);
    }
    case ",":
      return add(state.text);
    case "Escape":
      return state.listOpen ? stay({ ...state, listOpen: false, active: -1 }) : stay(state, false);
    case "Backspace":
      return state.text === "" ? { state, effect: { type: "remove-last" }, handled: true } : stay(state, false);
  }
}
