import { describe, expect, it } from "vitest";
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

  it.each([
    ["a p tag", "<p>x</p>\nline\nline"],
    ["a centred block", "<center>mid</center>\nrest"],
    ["an existing code block", "<div>x</div>\n<pre># keep\n- keep</pre>"],
  ])("text with %s keeps its newlines and code as they are", (_, stored) => {
    expect(toEditorMarkup(stored)).toBe(stored);
  });
});
