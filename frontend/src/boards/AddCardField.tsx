import { useRef, useState } from "react";
import { TakeEscape } from "./TakeEscape";

/** "Add card" below a column's cards; stays open after each Enter for the next one. */
export function AddCardField({ onAdd }: { onAdd(text: string): void }) {
  const [open, setOpen] = useState(false);
  const [text, setText] = useState("");
  const field = useRef<HTMLInputElement>(null);
  const close = () => {
    setText("");
    setOpen(false);
  };
  if (!open)
    return (
      <button type="button" data-testid="add-card" onClick={() => setOpen(true)} className="mt-2 w-full rounded-lg px-2 py-1.5 text-left text-sm text-white/50 hover:bg-white/5 hover:text-white">
        › Add card
      </button>
    );
  return (
    <>
      <TakeEscape onEscape={close} />
      <input
        ref={field}
        autoFocus
        aria-label="Task name"
        data-testid="add-card-field"
        placeholder="Task name..."
        value={text}
        onChange={(e) => setText(e.target.value)}
        onKeyDown={(e) => {
          if (e.key !== "Enter" || !text.trim()) return;
          onAdd(text.trim());
          setText("");
          // Bring the new card and the field into view once it is drawn.
          setTimeout(() => scrollToBottom(field.current), 80);
        }}
        onBlur={() => {
          if (text.trim()) onAdd(text.trim());
          close();
        }}
        className="mt-2 w-full rounded-lg border border-white/15 bg-black/30 px-2 py-1.5 text-sm text-white placeholder:text-white/40 focus:outline-none focus:ring-2 focus:ring-primary"
      />
    </>
  );
}

function scrollToBottom(from: HTMLElement | null) {
  for (let el = from?.parentElement; el; el = el.parentElement) {
    if (el.scrollHeight > el.clientHeight && getComputedStyle(el).overflowY !== "visible") {
      el.scrollTop = el.scrollHeight;
      return;
    }
  }
}
