// "Copy Note Link": the address that opens the note.

type Place = Pick<Location, "protocol" | "origin" | "pathname">;

/** In the desktop window (served under app:) only a launch link opens the note from other programs. */
export function noteLinkAddress(place: Place, id: string): string {
  const encoded = encodeURIComponent(id);
  if (place.protocol === "app:") return `corvella://note?id=${encoded}`;
  return `${place.origin}${place.pathname}?note=${encoded}`;
}
