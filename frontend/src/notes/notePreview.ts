// The one line of a note's content that the list shows, cut exactly as the
// host cuts its `preview` column: the list's rows come from the host, and a
// note saved here gets the same line before the list is read again.

/** How much of the content the host reads for a preview, in characters. */
const PREVIEW_MARKUP = 4000;
/** The longest preview, in characters. */
export const PREVIEW_LENGTH = 200;

// The host's white space: ASCII and the Unicode spaces (U+FEFF is none, U+0085 is one).
const SPACE = /^[ \t-\r\u0085\u00a0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000]$/;
// Tags that end a block or break a line read as a space; every other tag as nothing.
const BLOCK_END = /^(?:br|\/p|\/div|\/h[1-6]|\/li|\/tr|\/td|hr)(?!\w)/i;

const firstCharacters = (text: string, count: number): string => {
  if (text.length <= count) return text;
  let end = 0;
  for (let n = 0; n < count && end < text.length; n++) end += (text.codePointAt(end) ?? 0) > 0xffff ? 2 : 1;
  return text.slice(0, end);
};

/** Drops a character reference's opening that the cut left without its ";". */
function dropUnfinishedReference(text: string): string {
  const amp = text.lastIndexOf("&");
  return amp >= 0 && /^[\w#]*$/.test(text.slice(amp + 1)) ? text.slice(0, amp) : text;
}

/**
 * One line of plain text from the start of the content, up to 200 characters:
 * tags removed (block ends as spaces), white space runs as one space,
 * character references left as stored for the row to decode.
 */
export function notePreview(content: string): string {
  const markup = firstCharacters(content, PREVIEW_MARKUP);
  let out = "";
  let characters = 0;
  let pendingSpace = false;
  const append = (piece: string) => {
    for (const character of piece) {
      if (characters >= PREVIEW_LENGTH) return;
      if (SPACE.test(character)) {
        pendingSpace = out !== "";
        continue;
      }
      if (pendingSpace) {
        out += " ";
        characters++;
        pendingSpace = false;
        if (characters === PREVIEW_LENGTH) return;
      }
      out += character;
      characters++;
    }
  };

  for (let i = 0; i < markup.length && characters < PREVIEW_LENGTH; ) {
    const open = markup.indexOf("<", i);
    const close = open < 0 ? -1 : markup.indexOf(">", open);
    if (close < 0) {
      // A tag the read cut off shows nothing; a "<" that opens no tag is text.
      const cutTag = open >= 0 && /^[\w/]$/.test(markup[open + 1] ?? "");
      append(cutTag ? markup.slice(i, open) : markup.slice(i));
      break;
    }
    append(markup.slice(i, open));
    if (BLOCK_END.test(markup.slice(open + 1, close))) pendingSpace = out !== "";
    i = close + 1;
  }
  return characters === PREVIEW_LENGTH ? dropUnfinishedReference(out).replace(/ +$/, "") : out;
}
