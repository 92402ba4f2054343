// Stored titles and content also come from outside (clipper, imports), so
// every place that renders them as markup goes through `sanitizeMarkup`.
import DOMPurify, { type Config } from "dompurify";

const config: Config = {
  // The note content format: text styling, blocks, lists, tables, columns,
  // checkboxes, images and links, with their classes and inline styles.
  ADD_TAGS: ["center"],
  ADD_ATTR: ["target", "checked", "data-corvella-copy"],
  FORBID_TAGS: ["style", "script", "iframe", "object", "embed", "form", "textarea", "select", "button", "link", "meta", "base"],
  FORBID_ATTR: ["srcset", "formaction", "action"],
  ALLOW_DATA_ATTR: false,
};

let hooked = false;
function installHooks(): void {
  if (hooked) return;
  hooked = true;
  // The only input the format has is the checkbox.
  DOMPurify.addHook("uponSanitizeElement", (node, data) => {
    if (data.tagName === "input" && (node as Element).getAttribute?.("type") !== "checkbox") node.parentNode?.removeChild(node);
  });
  // Links open outside the page; they never get to name the opener.
  DOMPurify.addHook("afterSanitizeAttributes", (node) => {
    if (node instanceof Element && node.tagName === "A" && node.getAttribute("target") === "_blank") {
      node.setAttribute("rel", "noopener noreferrer");
    }
  });
}

/** Stored markup made safe to render: no scripts, no `on*` attributes, no script-scheme addresses. */
export function sanitizeMarkup(html: string): string {
  if (!html) return "";
  installHooks();
  return DOMPurify.sanitize(html, config) as string;
}

const entityReader = typeof document !== "undefined" ? document.createElement("textarea") : null;

const common: Record<string, string> = { amp: "&", lt: "<", gt: ">", quot: '"', apos: "'", nbsp: "\u00a0" };

/** Decodes character references ("&amp;", "&#39;", "&nbsp;") the way the page would show them. */
export function decodeEntities(text: string): string {
  if (!text.includes("&")) return text;
  // The references stored notes hold are decoded here; only rarer names need the parser.
  let rare = false;
  const decoded = text.replace(/&(#x[0-9a-f]+|#[0-9]+|[a-z][a-z0-9]*);/gi, (whole, name: string) => {
    if (name[0] === "#") {
      const code = name[1] === "x" || name[1] === "X" ? parseInt(name.slice(2), 16) : parseInt(name.slice(1), 10);
      return code > 0 && code <= 0x10ffff ? String.fromCodePoint(code) : whole;
    }
    const known = common[name.toLowerCase()];
    if (known === undefined) rare = true;
    return known ?? whole;
  });
  if (!rare || !entityReader) return decoded;
  entityReader.innerHTML = text;
  return entityReader.value;
}

/** A stored title as a reader sees it on one line: no tags, no entities, white space collapsed. */
export const plainTitle = (title: string): string => markupToText(title).replace(/\s+/g, " ").trim();

/** What a reader sees of stored markup: tags removed (block ends as spaces), entities decoded. */
export function markupToText(html: string): string {
  if (!html) return "";
  const spaced = html.replace(/<(br|\/p|\/div|\/h[1-6]|\/li|\/tr|\/td|hr)\b[^>]*>/gi, " ");
  return decodeEntities(spaced.replace(/<[^>]*>/g, ""));
}
