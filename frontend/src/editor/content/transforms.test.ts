import { describe, expect, it } from "vitest";
import { checkboxMarkup } from "./checkboxes";
import { DIVIDER } from "./markup";
import { toEditorMarkup } from "./loadTransform";
import { toStoredContent } from "./storeTransform";

describe("toStoredContent", () => {
  it.each([
    ["typing a, Enter, b", "a<div>b</div>", "a\nb"],
    ["an empty line the editor wrote", "a<div><br></div><div>b</div>", "a\n\nb"],
    ["Shift+Enter breaks", "a<br>b<BR>c", "a\nb\nc"],
    ["a centred paragraph", '<p style="text-align: center;">mid</p>', "<center>mid</center>\n"],
    ["a centred div", '<div style="text-align:center" class="x">mid</div>rest', "<center>mid</center>\nrest"],
    ["a centred heading", '<h2 style="text-align: center;">T</h2>', "<center><h2>T</h2></center>\n"],
    ["a centred block holding a bare div", '<div style="text-align: center;">a<div>b</div></div>', "<center>a\nb</center>\n"],
    ["an aligned div keeps its end tag", '<div style="text-align: right;">a</div><div>b</div>', '<div style="text-align: right;">a</div>\nb'],
    ["a left-aligned paragraph is not centred", '<p style="text-align: left;">x</p>', '<p style="text-align: left;">x</p>'],
    ["a pre is not taken for a p", '<pre style="text-align: center;">x</pre>', '<pre style="text-align: center;">x</pre>'],
  ])("%s", (_, markup, stored) => {
    expect(toStoredContent(markup)).toBe(stored);
  });

  const box = checkboxMarkup();
  it.each([
    ["a line after a heading", "<h1>Plans</h1><div>next</div>", "<h1>Plans</h1>\nnext"],
    ["a list the web view put in a div", "<h1>Plans</h1><div><ul><li>Bread</li></ul><div>Some</div></div>", "<h1>Plans</h1><ul><li>Bread</li></ul>\nSome"],
    ["checkbox lines ending in the web view's placeholder break", `<div>${box}Buy milk<br></div><div>${box}Call Anna<br></div>`, `${box}Buy milk\n${box}Call Anna\n`],
    ["a note that starts with a div", "<div>one</div><div>two</div>", "one\ntwo"],
    ["lines inside a quote", "<blockquote><div>a</div><div>b</div></blockquote>", "<blockquote>a\nb</blockquote>"],
    ["an empty line after a heading", "<h1>T</h1><div><br></div><div>b</div>", "<h1>T</h1>\n\nb"],
    ["two lines after a divider", `${DIVIDER}<div><br></div>`, `${DIVIDER}\n\n`],
  ])("writes no newline where a line starts anyway: %s", (_, markup, stored) => {
    expect(toStoredContent(markup)).toBe(stored);
  });

  it.each([
    [
      "the app's font and WebKit's tap colour copied into a list item",
      '<ul><li><span style="font-family: var(--font-family, Arial); -webkit-tap-highlight-color: transparent;">Bread</span></li></ul>',
      "<ul><li>Bread</li></ul>",
    ],
    [
      "noise beside a chosen colour",
      '<span style="color: rgb(239, 68, 68); -webkit-tap-highlight-color: transparent;">red</span>',
      '<span style="color: rgb(239, 68, 68);">red</span>',
    ],
    [
      "an empty cell's placeholder in front of typed text",
      '<table><tbody><tr><td class="p-2">&nbsp;cell</td><td class="p-2">&nbsp;</td></tr></tbody></table>',
      '<table><tbody><tr><td class="p-2">cell</td><td class="p-2">&nbsp;</td></tr></tbody></table>',
    ],
    ["a chosen font", '<span style="font-family: Lora, serif;">x</span>', '<span style="font-family: Lora, serif;">x</span>'],
  ])("drops the web view's own markup: %s", (_, markup, stored) => {
    expect(toStoredContent(markup)).toBe(stored);
  });

  it("is stable when stored content is loaded and stored again", () => {
    const stored = toStoredContent('<p style="text-align: center;">mid</p>after');
    expect(toStoredContent(toEditorMarkup(stored))).toBe(stored);
  });
});

describe("toEditorMarkup", () => {
  it.each([
    ["two hyphen lines", "- one\n- two", "<ul><li>one</li><li>two</li></ul>"],
    ["a numbered run, then text", "1. a\n2. b\nafter", "<ol><li>a</li><li>b</li></ol>after"],
    ["an item continued by an indented line", "* a\n  more\n* b", "<ul><li>a<br>more</li><li>b</li></ul>"],
    ["plain lines", "a\r\nb", "a<br>b"],
    ["headings", "# One\n### Three\nbody", "<h1>One</h1><h3>Three</h3>body"],
    ["a divider line", "a\n---\nb", `a<br>${DIVIDER}b`],
    ["a quote", "> said\nnext", "<blockquote>said</blockquote>next"],
    ["code spans stay literal", "use `**x**` here", "use <code>**x**</code> here"],
    ["a fenced block stays literal", "```js\n# not a heading\n- nor a list\n```", "<pre># not a heading\n- nor a list</pre>"],
    ["bold and italic", "**b** and *i* but 2 * 3 * 4", "<b>b</b> and <i>i</i> but 2 * 3 * 4"],
    [
      "links",
      "[site](https://example.com/a?b=1&c)",
      '<a href="https://example.com/a?b=1&amp;c" title="https://example.com/a?b=1&amp;c" target="_blank" rel="noopener noreferrer">site</a>',
    ],
  ])("%s", (_, stored, markup) => {
    expect(toEditorMarkup(stored)).toBe(markup);
  });

  const link = (href: string, text = href) =>
    `<a href="${href.replace(/&/g, "&amp;")}" title="${href.replace(/&/g, "&amp;")}" target="_blank" rel="noopener noreferrer">${text}</a>`;
  it.each([
    ["an autolink", "More information: <https://example.com/a_b?c=1&d>.", `More information: ${link("https://example.com/a_b?c=1&d")}.`],
    ["a mail autolink", "Write <ann@example.org>", `Write ${link("mailto:ann@example.org", "ann@example.org")}`],
    ["an autolink in a rich note", "<p>See</p>\n<https://x.org>", `<p>See</p>${link("https://x.org")}`],
    ["key names", "Press <q> or <Ctrl> + <Enter>", "Press &lt;q> or &lt;Ctrl> + &lt;Enter>"],
    ["a comment", "a <!-- c --> b", "a &lt;!-- c --> b"],
    ["markup and an autolink in code", "`<b>x</b>` and `<https://x.org>`", "<code>&lt;b&gt;x&lt;/b&gt;</code> and <code>&lt;https://x.org&gt;</code>"],
    ["a fenced block's markup", "```\n<div>x</div>\n```", "<pre>&lt;div&gt;x&lt;/div&gt;</pre>"],
    ["a web element a rich note closes, and one it does not", "<p>a</p><kbd>K</kbd> then <q>", "<p>a</p><kbd>K</kbd> then &lt;q>"],
    ["a clipped page's media", '<p>a</p><video poster="/p.png"><source src="/v.mp4"></video>', '<p>a</p><video poster="/p.png"><source src="/v.mp4"></video>'],
    ["the format's own markup", '<b>x</b> <span style="color: red">y</span><br>', '<b>x</b> <span style="color: red">y</span><br>'],
  ])("shows what is not the format's markup as text: %s", (_, stored, markup) => {
    expect(toEditorMarkup(stored)).toBe(markup);
  });

  it.each([
    ["a p tag", "<p>x</p>\nline\nline", "<p>x</p>line\nline"],
    ["a centred block", "<center>mid</center>\nrest", "<center>mid</center>rest"],
    ["an existing code block", "<div>x</div>\n<pre># keep\n- keep</pre>", "<div>x</div><pre># keep\n- keep</pre>"],
    ["stored code", "<p>x</p>\n<code>ls *.txt *.jpg</code> and <code>**</code>", "<p>x</p><code>ls *.txt *.jpg</code> and <code>**</code>"],
    ["an empty line after a heading", "<h1>T</h1>\n\nbody", "<h1>T</h1>\nbody"],
  ])("text with %s keeps its newlines and code, but for the line end after a block", (_, stored, markup) => {
    expect(toEditorMarkup(stored)).toBe(markup);
  });
});
