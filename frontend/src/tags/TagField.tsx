import { useId, useRef, useState, type KeyboardEvent } from "react";
import { TagChip } from "./TagChip";
import { emptyField, stepTagField, suggestionsOf, type TagFieldInput, type TagFieldKey } from "./tagFieldState";
import { removeFrom, tagInUse, tagNameError } from "./tagRules";

interface TagFieldProps {
  tags: readonly string[];
  /** Every tag in use, for completion and for the case a known name is stored in. */
  inUse: readonly string[];
  onChange(tags: string[]): void;
  /** A name the note cannot take, with the reason. */
  onRefused(message: string): void;
}

const KEYS: ReadonlySet<string> = new Set<TagFieldKey>(["ArrowDown", "ArrowUp", "Enter", "Escape", ",", "Backspace"]);

/** A note's tags as chips, and the "Add tag" field that completes from the tags in use. */
export function TagField({ tags, inUse, onChange, onRefused }: TagFieldProps) {
  const [state, setState] = useState(emptyField);
  const input = useRef<HTMLInputElement>(null);
  const listId = useId();
  const context = { inUse, present: tags };
  const suggestions = state.listOpen ? suggestionsOf(state, context) : [];

  const addTag = (typed: string): boolean => {
    const problem = tagNameError(typed, tags);
    if (problem) {
      onRefused(problem);
      return false;
    }
    const name = typed.trim();
    onChange([...tags, tagInUse(inUse, name) ?? name]);
    return true;
  };

  const send = (event: TagFieldInput): boolean => {
    const step = stepTagField(state, event, context);
    if (step.effect?.type === "add" && !addTag(step.effect.name)) {
      setState({ ...state, listOpen: false, active: -1 });
      return step.handled;
    }
    if (step.effect?.type === "remove-last" && tags.length > 0) onChange(tags.slice(0, -1));
    setState(step.state);
    return step.handled;
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (!KEYS.has(event.key) || event.nativeEvent.isComposing) return;
    if (send({ type: "key", key: event.key as TagFieldKey })) {
      event.preventDefault();
      event.stopPropagation();
    }
  };

  const active = state.active >= 0 ? suggestions[state.active] : undefined;
  return (
    <div role="group" aria-label="Tags" data-testid="note-tags" className="relative flex flex-wrap items-center gap-1.5">
      {tags.map((name) => (
        <TagChip key={name} name={name} onRemove={() => onChange(removeFrom(tags, name))} />
      ))}
      <input
        ref={input}
        role="combobox"
        aria-label="Add tag"
        aria-autocomplete="list"
        aria-expanded={suggestions.length > 0}
        aria-controls={listId}
        aria-activedescendant={active !== undefined ? `${listId}-${state.active}` : undefined}
        data-testid="tag-input"
        placeholder="Add tag"
        value={state.text}
        onChange={(event) => send({ type: "text", text: event.target.value })}
        onKeyDown={onKeyDown}
        onBlur={() => setState((s) => ({ ...s, listOpen: false, active: -1 }))}
        className="h-6 w-28 min-w-0 rounded-md border border-transparent bg-transparent px-1.5 text-xs text-foreground placeholder:text-foreground/40 hover:border-white/10 focus:border-white/15 focus:bg-white/5 focus:outline-none focus-visible:ring-2 focus-visible:ring-primary/70"
      />
      {suggestions.length > 0 && (
        <ul id={listId} role="listbox" aria-label="Tags in use" data-testid="tag-suggestions" className="absolute top-full left-0 z-30 mt-1 max-h-56 min-w-44 overflow-y-auto rounded-lg border border-white/10 bg-sidebar p-1 shadow-xl">
          {suggestions.map((name, index) => (
            <li
              key={name}
              id={`${listId}-${index}`}
              role="option"
              aria-selected={index === state.active}
              className={`cursor-pointer truncate rounded-md px-2.5 py-1.5 text-sm ${index === state.active ? "bg-primary/20 text-foreground" : "text-foreground/80 hover:bg-white/5"}`}
              // Before the field's blur closes the list.
              onMouseDown={(event) => {
                event.preventDefault();
                if (addTag(name)) setState(emptyField);
              }}
            >
              {name}
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
