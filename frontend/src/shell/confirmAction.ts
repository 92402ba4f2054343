// One confirmation at a time: asking again answers the open question with
// "no" first, so no caller is left waiting on a dialog that went away.
import { dispatchUiEvent } from "./uiEvents";

export interface ConfirmOptions {
  message: string;
  /** A heading above the message, e.g. "Delete Note". */
  title?: string;
  confirmLabel?: string;
  cancelLabel?: string;
  /** Draws the confirming button in the danger colour. */
  danger?: boolean;
}

let pending: ((answer: boolean) => void) | undefined;
let options: Omit<ConfirmOptions, "message"> = {};

/** The event carries only the message; the dialog reads the rest here. */
export function pendingOptions(): Omit<ConfirmOptions, "message"> {
  return options;
}

export function confirmAction(message = "", extra: Omit<ConfirmOptions, "message"> = {}): Promise<boolean> {
  pending?.(false);
  options = extra;
  return new Promise<boolean>((resolve) => {
    pending = resolve;
    dispatchUiEvent("corvella:confirm", message);
  });
}

/** Called by the dialog; an answer with nothing pending is ignored. */
export function answerConfirm(answer: boolean): void {
  const resolve = pending;
  pending = undefined;
  resolve?.(answer);
}
