import { Redo2, Search, Undo2, X } from "lucide-react";
import { useState, type KeyboardEvent, type RefObject } from "react";
import toast from "react-hot-toast";
import { TagChip } from "../tags";
import { matchingCommands, searchTooLong, TAG_FILTER, tagCommand, type SlashCommand } from "./slashCommands";

const isMac = typeof navigator !== "undefined" && /Mac|iPhone|iPad/.test(navigator.platform);
const shortcut = (letter: string) => (isMac ? `⌘+${letter}` : `Ctrl+${letter}`);

/** The field and its slash-command list. */
export interface SearchFieldProps {
  inputRef: RefObject<HTMLInputElement | null>;
  text: string;
  onText(text: string): void;
  onCommit(text: string): void;
  onRunCommand(command: SlashCommand): void;
  slashListOpen: boolean;
  onSlashListOpen(open: boolean): void;
  /** "/tag name" and Enter: the lists are filtered to the tag. */
  /** `/tag name`: filters the lists to that tag; without it the text is searched for. */
  onTagCommand?(name: string): void;
}

/** The tag the lists are filtered to, shown beside the field. */
export interface TagFilterChipProps {
  tag: string | null;
  onClearTag(): void;
}

/** The history buttons beside the field. */
export interface HistoryButtonsProps {
  canUndo: boolean;
  canRedo: boolean;
  onUndo(): void;
  onRedo(): void;
}

type SearchBarProps = SearchFieldProps & HistoryButtonsProps & TagFilterChipProps;

const iconButton =
  "rounded-md p-1.5 text-foreground/60 hover:bg-white/10 hover:text-foreground disabled:opacity-30 disabled:hover:bg-transparent focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary";

/** The search field with its clear button, the slash-command list and the history buttons. */
export function SearchBar(props: SearchBarProps) {
  const { inputRef, text, onText, slashListOpen } = props;
  const [selected, setSelected] = useState(0);
  const commands = slashListOpen ? matchingCommands(text) : [];

  const change = (next: string) => {
    if (searchTooLong(next)) {
      toast.error("Search query cannot exceed 100 characters");
      return;
    }
    onText(next);
    setSelected(0);
    props.onSlashListOpen(matchingCommands(next).length > 0);
  };

  const choose = (command: SlashCommand) => {
    if (command !== TAG_FILTER) return props.onRunCommand(command);
    onText(`${TAG_FILTER} `);
    props.onSlashListOpen(false);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (commands.length > 0 && (event.key === "ArrowDown" || event.key === "ArrowUp")) {
      event.preventDefault();
      const step = event.key === "ArrowDown" ? 1 : -1;
      setSelected((i) => (i + step + commands.length) % commands.length);
      return;
    }
    if (event.key !== "Enter") return;
    event.preventDefault();
    const command = commands[selected] ?? commands.find((c) => c === text.trim());
    const tag = tagCommand(text);
    if (command) choose(command);
    else if (tag !== null && props.onTagCommand) props.onTagCommand(tag);
    else props.onCommit(text);
  };

  return (
    <div className="relative flex items-center gap-1">
      <label className="flex h-9 flex-1 items-center gap-2 rounded-lg border border-white/10 bg-white/5 px-2.5 focus-within:ring-2 focus-within:ring-primary/70">
        <Search aria-hidden className="size-4 shrink-0 text-foreground/50" />
        <input
          ref={inputRef}
          id="tour-search"
          data-testid="search-input"
          aria-label="Search notes"
          placeholder="Search"
          className="h-full min-w-0 flex-1 bg-transparent text-sm text-foreground outline-none placeholder:text-foreground/40"
          value={text}
          onChange={(event) => change(event.target.value)}
          onKeyDown={onKeyDown}
        />
        {text !== "" && (
          <button type="button" aria-label="Clear search" data-testid="search-clear" className={iconButton} onClick={() => props.onCommit("")}>
            <X className="size-3.5" />
          </button>
        )}
      </label>
      {props.tag !== null && (
        <span data-testid="tag-filter" className="flex shrink-0 items-center">
          <TagChip name={props.tag} onRemove={props.onClearTag} removeLabel={`Stop filtering by tag ${props.tag}`} />
        </span>
      )}
      <button type="button" title={`Undo (${shortcut("Z")})`} aria-label="Undo" data-testid="undo" className={iconButton} disabled={!props.canUndo} onClick={props.onUndo}>
        <Undo2 className="size-4" />
      </button>
      <button type="button" title={`Redo (${shortcut("Y")})`} aria-label="Redo" data-testid="redo" className={iconButton} disabled={!props.canRedo} onClick={props.onRedo}>
        <Redo2 className="size-4" />
      </button>
      {commands.length > 0 && (
        <ul role="listbox" aria-label="Commands" data-testid="slash-commands" className="absolute top-full right-0 left-0 z-20 mt-1 rounded-lg border border-white/10 bg-sidebar p-1 shadow-xl">
          {commands.map((command, index) => (
            <li
              key={command}
              role="option"
              aria-selected={index === selected}
              className={`cursor-pointer rounded-md px-3 py-2 text-sm ${index === selected ? "bg-primary/20 text-foreground" : "text-foreground/80 hover:bg-white/5"}`}
              onMouseDown={(event) => {
                event.preventDefault();
                choose(command);
              }}
            >
              {command}
              {command === TAG_FILTER && <span className="text-foreground/50"> name: show the notes with that tag</span>}
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
