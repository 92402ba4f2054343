// One password question at a time, asked with the app's own dialog (the web
// view's prompt may never show). Asking again answers the open one with null.
import { dispatchUiEvent } from "../shell";

export interface PromptOptions {
  title?: string;
  confirmLabel?: string;
}

let pending: ((answer: string | null) => void) | undefined;
let options: PromptOptions = {};

export const pendingPromptOptions = (): PromptOptions => options;

/** Resolves with what was typed, or null when cancelled. */
export function promptPassword(message: string, extra: PromptOptions = {}): Promise<string | null> {
  pending?.(null);
  options = extra;
  return new Promise((resolve) => {
    pending = resolve;
    dispatchUiEvent("corvella:prompt-password", message);
  });
}

export function answerPrompt(answer: string | null): void {
  const resolve = pending;
  pending = undefined;
  resolve?.(answer);
}
