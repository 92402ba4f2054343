// "Copy Note Link": the address that opens the note, and a clipboard write
// that survives web views which refuse the asynchronous clipboard.

type Place = Pick<Location, "protocol" | "origin" | "pathname">;

/** In the desktop window (served under app:) only a launch link opens the note from other programs. */
export function noteLinkAddress(place: Place, id: string): string {
  const encoded = encodeURIComponent(id);
  if (place.protocol === "app:") return `corvella://note?id=${encoded}`;
  return `${place.origin}${place.pathname}?note=${encoded}`;
}

function copyThroughTextArea(text: string): boolean {
  const area = document.createElement("textarea");
  area.value = text;
  area.setAttribute("readonly", "");
  area.style.position = "fixed";
  area.style.opacity = "0";
  document.body.append(area);
  const focused = document.activeElement;
  area.focus();
  area.select();
  try {
    return document.execCommand("copy");
  } catch {
    return false;
  } finally {
    area.remove();
    if (focused instanceof HTMLElement) focused.focus();
  }
}

export async function copyText(text: string): Promise<boolean> {
  try {
    if (!navigator.clipboard) throw new Error("no clipboard");
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    return copyThroughTextArea(text);
  }
}
