// One confirmation at a time: asking again answers the open question with
// "no" first, so no caller is left waiting on a dialog that went away.

export const CONFIRM_EVENT = "corvella:confirm";

let pending: ((answer: boolean) => void) | undefined;

export function confirmAction(message = ""): Promise<boolean> {
  pending?.(false);
  return new Promise<boolean>((resolve) => {
    pending = resolve;
    window.dispatchEvent(new CustomEvent(CONFIRM_EVENT, { detail: message }));
  });
}

/** Called by the dialog; an answer with nothing pending is ignored. */
export function answerConfirm(answer: boolean): void {
  const resolve = pending;
  pending = undefined;
  resolve?.(answer);
}
