import { ChevronDown, ChevronUp, X } from "lucide-react";
import { useEffect, useRef } from "react";
import { EscapeLayer } from "./EscapeLayer";
import { clearMatchPaint, matchHighlightStyle, paintSelectedMatch } from "./matchHighlight";
import type { FindState } from "./useFindInNote";

/** Escape goes through the layer stack, so it closes the bar and not the panel around it. */
export function FindBar({ find }: { find: FindState }) {
  const bar = useRef<HTMLDivElement>(null);
  const input = useRef<HTMLInputElement>(null);
  useEffect(() => clearMatchPaint, []);
  useEffect(() => input.current?.focus(), [find.opened]);
  // Selecting a match takes the focus into the note; the next keys still belong to the search.
  const keepFocus = (run: () => void) => {
    run();
    paintSelectedMatch(bar.current);
    input.current?.focus();
  };
  const onKeyDown = (event: React.KeyboardEvent) => {
    if (event.key !== "Enter") return;
    event.preventDefault();
    keepFocus(() => find.step(event.shiftKey));
  };
  const position = find.count === 0 ? (find.text ? "0/0" : "") : `${find.index + 1}/${find.count}`;
  const button = "flex h-7 w-7 items-center justify-center rounded hover:bg-white/10 disabled:opacity-40";
  return (
    <div ref={bar} role="search" className="mb-2 flex items-center gap-1 rounded-lg border border-white/10 bg-black/20 px-2 py-1">
      <EscapeLayer onEscape={find.closeBar} />
      <style>{matchHighlightStyle}</style>
      <input
        ref={input}
        data-testid="note-find-input"
        aria-label="Search in note"
        placeholder="Search..."
        value={find.text}
        onChange={(event) => keepFocus(() => find.setText(event.target.value))}
        onKeyDown={onKeyDown}
        className="h-7 min-w-0 flex-1 bg-transparent text-sm outline-none placeholder:text-white/40"
      />
      <span className="w-12 text-right text-xs text-foreground/60 tabular-nums" aria-live="polite">
        {position}
      </span>
      <button type="button" className={button} title="Previous match" aria-label="Previous match" disabled={find.count === 0} onClick={() => keepFocus(() => find.step(true))}>
        <ChevronUp size={16} aria-hidden />
      </button>
      <button type="button" className={button} title="Next match" aria-label="Next match" disabled={find.count === 0} onClick={() => keepFocus(() => find.step(false))}>
        <ChevronDown size={16} aria-hidden />
      </button>
      <button type="button" className={button} title="Close search" aria-label="Close search" onClick={find.closeBar}>
        <X size={16} aria-hidden />
      </button>
    </div>
  );
}
