import { useEffect, useEffectEvent, useRef, type ReactNode } from "react";

interface ModalProps {
  /** Names the dialog for assistive technology; the panel draws its own heading. */
  label: string;
  onClose(): void;
  testId: string;
  children: ReactNode;
  /** Extra classes for the panel (width, padding). */
  className?: string;
}

/**
 * A centred panel over a dimmed backdrop. A click on the backdrop or Escape
 * closes it; Tab stays inside the panel.
 */
export function Modal({ label, onClose, testId, children, className = "w-[380px]" }: ModalProps) {
  const panel = useRef<HTMLDivElement>(null);
  const onKey = useEffectEvent((event: KeyboardEvent) => {
    if (event.key === "Escape") onClose();
    if (event.key === "Tab") keepFocusInside(panel.current, event);
  });

  // Focus goes back where it was once the dialog closes.
  useEffect(() => {
    const before = document.activeElement;
    return () => {
      if (before instanceof HTMLElement && before.isConnected) before.focus();
    };
  }, []);

  useEffect(() => {
    const listener = (event: KeyboardEvent) => onKey(event);
    window.addEventListener("keydown", listener);
    return () => window.removeEventListener("keydown", listener);
  }, []);

  return (
    <div
      data-corvella-overlay
      data-testid={`${testId}-backdrop`}
      className="fixed inset-0 z-[900] flex items-center justify-center bg-black/60 backdrop-blur-[2px]"
      onMouseDown={(event) => event.target === event.currentTarget && onClose()}
    >
      <div
        ref={panel}
        role="dialog"
        aria-modal="true"
        aria-label={label}
        data-testid={testId}
        className={`rounded-xl border border-white/10 bg-sidebar p-5 text-foreground shadow-2xl ${className}`}
      >
        {children}
      </div>
    </div>
  );
}

const focusable = 'button:not([disabled]), input:not([disabled]), [href], select, textarea, [tabindex]:not([tabindex="-1"])';

function keepFocusInside(panel: HTMLElement | null, event: KeyboardEvent): void {
  if (!panel) return;
  const items = [...panel.querySelectorAll<HTMLElement>(focusable)];
  const first = items[0];
  const last = items[items.length - 1];
  if (!first || !last) return;
  if (event.shiftKey && document.activeElement === first) {
    last.focus();
    event.preventDefault();
  } else if (!event.shiftKey && document.activeElement === last) {
    first.focus();
    event.preventDefault();
  }
}
