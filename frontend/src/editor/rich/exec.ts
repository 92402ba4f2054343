// The web view's editing commands. They keep the browser's own undo history,
// so everything that can be one of them is one.

export function exec(command: string, value?: string): boolean {
  try {
    return document.execCommand(command, false, value);
  } catch {
    return false;
  }
}

export const insertHtml = (html: string) => exec("insertHTML", html);
export const insertText = (text: string) => exec("insertText", text);
