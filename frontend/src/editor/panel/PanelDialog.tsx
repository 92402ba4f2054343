import { useId, useRef, type ReactNode } from "react";
import { Layer, useFocusTrap } from "../../shell";

/** The panel outside split view: a large dialog; Escape and a backdrop click run the close step. */
export function PanelDialog({ onDismiss, children }: { onDismiss(): void; children: ReactNode }) {
  return (
    <Layer level="dialog" onEscape={onDismiss}>
      <div
        data-testid="note-editor-backdrop"
        className="fixed inset-0 flex items-center justify-center bg-black/70"
        onMouseDown={(event) => event.target === event.currentTarget && onDismiss()}
      >
        <DialogFrame>{children}</DialogFrame>
      </div>
    </Layer>
  );
}

function DialogFrame({ children }: { children: ReactNode }) {
  const frame = useRef<HTMLDivElement>(null);
  const id = useId();
  useFocusTrap(frame);
  return (
    <div
      ref={frame}
      role="dialog"
      aria-modal="true"
      aria-labelledby={`${id}-title`}
      aria-describedby={`${id}-description`}
      tabIndex={-1}
      className="flex h-[95vh] w-[90vw] overflow-hidden rounded-xl border border-white/10 bg-sidebar shadow-2xl outline-none"
    >
      <h2 id={`${id}-title`} className="sr-only">
        Note Editor
      </h2>
      <p id={`${id}-description`} className="sr-only">
        Edit your note content and title
      </p>
      {children}
    </div>
  );
}
