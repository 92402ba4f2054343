// Images a note points at on other servers. The page's security policy keeps
// them from loading; on the user's word the host downloads each one into the
// attachments and the note's markup is pointed at the stored copy.

const REMOTE = /^\s*https?:\/\//i;
const URL_ATTRIBUTES = ["src", "poster", "background"] as const;
const CSS_URL = /url\(\s*(['"]?)(https?:\/\/[^'")\s]+)\1\s*\)/gi;

/** Whether stored markup names an image, poster or background on another server. */
export function hasRemoteImages(markup: string): boolean {
  return /\b(?:src|poster|background)\s*=\s*["']?\s*https?:\/\//i.test(markup) || /url\(\s*['"]?https?:\/\//i.test(markup);
}

/** Every distinct remote address the elements under `root` load, in document order. */
export function remoteAddresses(root: Element): string[] {
  const found = new Set<string>();
  for (const element of root.querySelectorAll("*")) {
    for (const name of URL_ATTRIBUTES) {
      const value = element.getAttribute(name);
      if (value && REMOTE.test(value)) found.add(value.trim());
    }
    const style = element.getAttribute("style");
    if (style) for (const match of style.matchAll(CSS_URL)) found.add(match[2]!);
  }
  return [...found];
}

/**
 * Points every element under `root` that loads one of `stored`'s addresses at
 * its stored copy; answers the elements it changed.
 */
export function pointAtStoredCopies(root: Element, stored: ReadonlyMap<string, string>): Element[] {
  const changed: Element[] = [];
  for (const element of root.querySelectorAll("*")) {
    let touched = false;
    for (const name of URL_ATTRIBUTES) {
      const copy = stored.get(element.getAttribute(name)?.trim() ?? "");
      if (copy) {
        element.setAttribute(name, copy);
        touched = true;
      }
    }
    const style = element.getAttribute("style");
    if (style?.includes("url(")) {
      const next = style.replace(CSS_URL, (whole, quote: string, address: string) => {
        const copy = stored.get(address);
        return copy ? `url(${quote}${copy}${quote})` : whole;
      });
      if (next !== style) {
        element.setAttribute("style", next);
        touched = true;
      }
    }
    if (touched) changed.push(element);
  }
  return changed;
}
