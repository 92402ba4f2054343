import { useRef, type ReactNode } from "react";
import { Layer, useFocusTrap } from "./layers";

interface ModalProps {
  /** Names the dialog for assistive technology; the panel draws its own heading. */
  label: string;
  onClose(): void;
  testId: string;
  children: ReactNode;
  /** Extra classes for the panel (width, padding). */
  className?: string;
  /** A longer description for assistive technology. */
  description?: string | undefined;
}

/**
 * A centred panel over a dimmed backdrop, on the dialog level of the layer
 * stack. A click on the backdrop or Escape closes it; focus moves in when it
 * opens, stays inside while it is open and goes back when it closes.
 */
export function Modal({ label, onClose, testId, children, className = "w-[380px]", description }: ModalProps) {
  return (
    <Layer level="dialog" onEscape={onClose}>
      <div
        data-testid={`${testId}-backdrop`}
        className="fixed inset-0 flex items-center justify-center bg-black/70"
        onMouseDown={(event) => event.target === event.currentTarget && onClose()}
      >
        <ModalPanel label={label} testId={testId} className={className} description={description}>
          {children}
        </ModalPanel>
      </div>
    </Layer>
  );
}

function ModalPanel({ label, testId, className, description, children }: Omit<ModalProps, "onClose">) {
  const panel = useRef<HTMLDivElement>(null);
  useFocusTrap(panel);
  return (
    <div
      ref={panel}
      role="dialog"
      aria-modal="true"
      aria-label={label}
      aria-description={description}
      tabIndex={-1}
      data-testid={testId}
      className={`rounded-xl border border-white/10 bg-sidebar p-5 text-foreground shadow-2xl outline-none ${className}`}
    >
      {children}
    </div>
  );
}
