import { useId, useState, type KeyboardEvent } from "react";
import { textField } from "../shell";
import { tagKey, type TagCount } from "./tagRules";

interface TagChooserProps {
  tags: readonly TagCount[];
  onChoose(name: string): void;
}

/** A field that narrows the tags in use, and the list it narrows; arrow keys move, Enter chooses. */
export function TagChooser({ tags, onChoose }: TagChooserProps) {
  const [query, setQuery] = useState("");
  const [active, setActive] = useState(0);
  const listId = useId();
  const key = tagKey(query.replace(/^#/, ""));
  const shown = tags.filter((t) => tagKey(t.name).includes(key));
  const at = Math.min(active, shown.length - 1);

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (shown.length > 0 && (event.key === "ArrowDown" || event.key === "ArrowUp")) {
      event.preventDefault();
      const step = event.key === "ArrowDown" ? 1 : -1;
      setActive((at + step + shown.length) % shown.length);
    } else if (event.key === "Enter") {
      event.preventDefault();
      const chosen = shown[at];
      if (chosen) onChoose(chosen.name);
    }
  };

  return (
    <div className="flex flex-col gap-2">
      <input
        autoFocus
        role="combobox"
        aria-label="Tag"
        aria-expanded
        aria-controls={listId}
        aria-activedescendant={shown[at] ? `${listId}-${at}` : undefined}
        placeholder="Type to narrow the tags"
        data-testid="tag-chooser-input"
        className={textField}
        value={query}
        onChange={(event) => {
          setQuery(event.target.value);
          setActive(0);
        }}
        onKeyDown={onKeyDown}
      />
      <ul id={listId} role="listbox" aria-label="Tags" className="max-h-64 overflow-y-auto rounded-lg border border-white/10 p-1">
        {shown.length === 0 && <li className="px-3 py-4 text-center text-sm text-foreground/50">{tags.length === 0 ? "No tags yet" : "No tag matches"}</li>}
        {shown.map((tag, index) => (
          <li
            key={tag.name}
            id={`${listId}-${index}`}
            role="option"
            aria-selected={index === at}
            data-testid="tag-chooser-option"
            className={`flex cursor-pointer items-center justify-between rounded-md px-3 py-1.5 text-sm ${index === at ? "bg-primary/20 text-foreground" : "text-foreground/80 hover:bg-white/5"}`}
            onMouseDown={(event) => {
              event.preventDefault();
              onChoose(tag.name);
            }}
          >
            <span className="truncate">#{tag.name}</span>
            <span className="text-xs text-foreground/60 tabular-nums">{tag.count}</span>
          </li>
        ))}
      </ul>
    </div>
  );
}
