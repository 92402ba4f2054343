/**
 * Prints the recovery code alone: a page of its own in a hidden frame, so
 * nothing else of the app reaches the printer.
 */
export function printRecoveryCode(code: string): void {
  const frame = document.createElement("iframe");
  frame.setAttribute("aria-hidden", "true");
  frame.style.position = "fixed";
  frame.style.width = "0";
  frame.style.height = "0";
  frame.style.border = "0";
  document.body.append(frame);
  const page = frame.contentDocument;
  const view = frame.contentWindow;
  if (!page || !view) {
    frame.remove();
    return;
  }
  page.title = "Corvella sync folder recovery code";
  const heading = page.createElement("h1");
  heading.textContent = "Corvella sync folder recovery code";
  const codeLine = page.createElement("p");
  codeLine.textContent = code;
  codeLine.style.font = "24px monospace";
  const note = page.createElement("p");
  note.textContent = "It opens your encrypted sync folder if the passphrase is forgotten. Keep it where only you can find it.";
  page.body.append(heading, codeLine, note);
  view.addEventListener("afterprint", () => frame.remove(), { once: true });
  view.focus();
  view.print();
}
