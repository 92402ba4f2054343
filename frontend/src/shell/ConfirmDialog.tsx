import { TriangleAlert } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { primaryButton, secondaryButton } from "./buttons";
import { answerConfirm, CONFIRM_EVENT } from "./confirmAction";
import { Modal } from "./Modal";

// OK takes the focus a moment after opening, once the dialog is on screen.
const FOCUS_DELAY_MS = 50;

/** Shows each question that `confirmAction` asks and hands back the answer. */
export function ConfirmDialog() {
  const [message, setMessage] = useState<string | null>(null);
  const ok = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    const show = (event: Event) => setMessage(String((event as CustomEvent<unknown>).detail ?? ""));
    window.addEventListener(CONFIRM_EVENT, show);
    return () => window.removeEventListener(CONFIRM_EVENT, show);
  }, []);

  useEffect(() => {
    if (message === null) return;
    const timer = setTimeout(() => ok.current?.focus(), FOCUS_DELAY_MS);
    return () => clearTimeout(timer);
  }, [message]);

  if (message === null) return null;
  const answer = (value: boolean) => {
    setMessage(null);
    answerConfirm(value);
  };

  return (
    <Modal label="Confirm" testId="confirm-dialog" onClose={() => answer(false)} className="w-[360px]">
      <div className="flex items-start gap-3">
        <TriangleAlert aria-hidden className="mt-0.5 size-5 shrink-0 text-yellow-500" />
        <p data-testid="confirm-message" className="text-sm leading-relaxed whitespace-pre-wrap">
          {message || "Are you sure?"}
        </p>
      </div>
      <div className="mt-5 flex justify-end gap-2">
        <button type="button" data-testid="confirm-cancel" className={secondaryButton} onClick={() => answer(false)}>
          Cancel
        </button>
        <button type="button" data-testid="confirm-ok" ref={ok} className={primaryButton} onClick={() => answer(true)}>
          OK
        </button>
      </div>
    </Modal>
  );
}
