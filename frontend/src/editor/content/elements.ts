// The elements of the note content format: what the editor writes, the web
// view's editing commands' equivalents and what the load transform makes of
// Markdown. Any other "<…>" in a note is text the user wrote.

const FORMAT_ELEMENTS = new Set([
  "a", "article", "b", "blockquote", "br", "center", "code", "div", "em", "font", "h1", "h2", "h3", "h4", "h5", "h6",
  "hr", "i", "img", "input", "li", "ol", "p", "pre", "s", "section", "span", "strike", "strong", "sub", "sup",
  "table", "tbody", "td", "tfoot", "th", "thead", "tr", "u", "ul",
]);

// Rich notes also hold markup dropped from web pages; these elements keep
// rendering there as they always did, where the text closes them.
const WEB_ELEMENTS = new Set([
  "abbr", "acronym", "address", "area", "aside", "audio", "bdi", "bdo", "big", "blink", "canvas", "caption", "cite", "col",
  "colgroup", "data", "datalist", "dd", "del", "details", "dfn", "dialog", "dir", "dl", "dt", "fieldset", "figcaption", "figure",
  "footer", "header", "hgroup", "ins", "kbd", "label", "legend", "main", "map", "mark", "marquee", "menu", "menuitem", "meter",
  "nav", "nobr", "optgroup", "option", "output", "picture", "progress", "q", "rp", "rt", "ruby", "samp", "search", "small",
  "source", "spacer", "summary", "time", "track", "tt", "var", "video", "wbr",
]);
const VOID_WEB_ELEMENTS = new Set(["area", "col", "source", "track", "wbr"]);

/** Block elements: each ends its own line, so the newline stored after one is not a line of its own. */
export const BLOCK_ELEMENTS = new Set([
  "article", "blockquote", "center", "div", "h1", "h2", "h3", "h4", "h5", "h6", "hr", "li", "ol", "p", "pre", "section",
  "table", "tbody", "td", "tfoot", "th", "thead", "tr", "ul",
]);

/** A start or end tag of a known element: `<name`, then attributes (quotes may hold ">"), then `>`. */
const TAG = /<\/?([a-zA-Z][a-zA-Z0-9]*)(?=[\s/>])(?:[^>"']|"[^"]*"|'[^']*')*>/y;

/** `<scheme:address>` and `<name@host>` autolinks, as Markdown writes them. */
const AUTOLINK = /<([a-zA-Z][a-zA-Z0-9+.-]{1,31}:[^\s<>]*|[\w.!#$%&'*+/=?^`{|}~-]+@[a-zA-Z0-9](?:[a-zA-Z0-9-]*[a-zA-Z0-9])?(?:\.[a-zA-Z0-9](?:[a-zA-Z0-9-]*[a-zA-Z0-9])?)*)>/g;

/** Autolinks as the text's own links; `link` makes the markup of one from its address and text. */
export function replaceAutolinks(text: string, link: (href: string, label: string) => string): string {
  if (!text.includes("<")) return text;
  return text.replace(AUTOLINK, (_, address: string) => link(/^[^:]+@/.test(address) ? `mailto:${address}` : address, address));
}

/**
 * Every "<" that does not open a tag of the format shows as the character it
 * is. `rich` also keeps the web page elements that rich notes may hold, when
 * the text closes them: "Press <q> to quit" is text either way.
 */
export function escapeStrayTags(text: string, rich: boolean): string {
  if (!text.includes("<")) return text;
  const openWeb = new Map<string, number>();
  const isWebTag = (name: string, closing: boolean, at: number) => {
    if (!rich || !WEB_ELEMENTS.has(name)) return false;
    if (VOID_WEB_ELEMENTS.has(name)) return true;
    const opened = openWeb.get(name) ?? 0;
    if (closing) {
      if (opened === 0) return false;
      openWeb.set(name, opened - 1);
      return true;
    }
    const close = new RegExp(`</${name}(?![a-z0-9])`, "gi");
    close.lastIndex = at;
    if (!close.test(text)) return false;
    openWeb.set(name, opened + 1);
    return true;
  };
  let out = "";
  let at = 0;
  for (let open = text.indexOf("<"); open >= 0; open = text.indexOf("<", at)) {
    out += text.slice(at, open);
    TAG.lastIndex = open;
    const tag = TAG.exec(text);
    const name = tag?.[1]?.toLowerCase() ?? "";
    if (tag && (FORMAT_ELEMENTS.has(name) || isWebTag(name, tag[0][1] === "/", open))) {
      out += tag[0];
      at = open + tag[0].length;
    } else {
      out += "&lt;";
      at = open + 1;
    }
  }
  return out + text.slice(at);
}
