import { TriangleAlert } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { dangerButton, primaryButton, secondaryButton } from "./buttons";
import { answerConfirm, pendingOptions, type ConfirmOptions } from "./confirmAction";
import { Modal } from "./Modal";
import { useUiEvent } from "./uiEvents";

// OK takes the focus a moment after opening, once the dialog is on screen.
const FOCUS_DELAY_MS = 50;

/** Shows each question that `confirmAction` asks and hands back the answer. */
export function ConfirmDialog() {
  const [question, setQuestion] = useState<ConfirmOptions | null>(null);
  const message = question?.message ?? null;
  const ok = useRef<HTMLButtonElement>(null);

  useUiEvent("corvella:confirm", (detail) => setQuestion({ message: String(detail ?? ""), ...pendingOptions() }));

  useEffect(() => {
    if (message === null) return;
    const timer = setTimeout(() => ok.current?.focus(), FOCUS_DELAY_MS);
    return () => clearTimeout(timer);
  }, [message]);

  if (message === null) return null;
  const answer = (value: boolean) => {
    setQuestion(null);
    answerConfirm(value);
  };

  return (
    <Modal label={question?.title ?? "Confirm"} testId="confirm-dialog" onClose={() => answer(false)} className="w-[360px]">
      {question?.title && (
        <h2 data-testid="confirm-title" className="mb-3 text-base font-semibold">
          {question.title}
        </h2>
      )}
      <div className="flex items-start gap-3">
        <TriangleAlert aria-hidden className="mt-0.5 size-5 shrink-0 text-yellow-500" />
        <p data-testid="confirm-message" className="text-sm leading-relaxed whitespace-pre-wrap">
          {message || "Are you sure?"}
        </p>
      </div>
      <div className="mt-5 flex justify-end gap-2">
        <button type="button" data-testid="confirm-cancel" className={secondaryButton} onClick={() => answer(false)}>
          {question?.cancelLabel ?? "Cancel"}
        </button>
        <button
          type="button"
          data-testid="confirm-ok"
          ref={ok}
          className={question?.danger ? dangerButton : primaryButton}
          onClick={() => answer(true)}
        >
          {question?.confirmLabel ?? "OK"}
        </button>
      </div>
    </Modal>
  );
}
