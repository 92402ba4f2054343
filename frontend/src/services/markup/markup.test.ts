import { describe, expect, it } from "vitest";
import { decodeEntities, markupToText, sanitizeMarkup } from "./index";

describe("sanitizeMarkup", () => {
  it.each([
    { name: "event handlers", input: '<img src="x" onerror="alert(1)">', gone: "onerror" },
    { name: "script elements", input: "<p>a</p><script>alert(1)</script>", gone: "<script" },
    { name: "script-scheme links", input: '<a href="javascript:alert(1)">go</a>', gone: "javascript:" },
    { name: "style elements", input: "<style>body{display:none}</style><p>a</p>", gone: "<style" },
    { name: "inputs other than checkboxes", input: '<input type="text" value="x">', gone: "<input" },
  ])("drops $name", ({ input, gone }) => {
    expect(sanitizeMarkup(input)).not.toContain(gone);
  });

  it.each([
    '<hr class="my-4 border-t-4 border-gray-600">',
    '<input type="checkbox" class="cb-shape-round" style="color: #a855f7;" checked="true">',
    '<center>x</center>',
    '<section class="note-columns" style="display: grid;"><article class="note-col">a</article></section>',
    '<span style="color: #EF4444">red</span>',
    '<img src="/attachments/a.png" style="max-width:100%;border-radius:8px;">',
    '<a href="/dashboard?note=abc">link</a>',
  ])("keeps the content format's markup: %s", (markup) => {
    const kept = sanitizeMarkup(markup);
    for (const part of markup.match(/class="[^"]*"|style="[^"]*"|href="[^"]*"|src="[^"]*"|<\w+/g) ?? []) expect(kept).toContain(part);
  });

  it("names no opener on links that open elsewhere", () => {
    expect(sanitizeMarkup('<a href="https://example.org" target="_blank">x</a>')).toContain('rel="noopener noreferrer"');
  });
});

describe("reading markup as text", () => {
  it.each([
    ["Tom &amp; Jerry", "Tom & Jerry"],
    ["&lt;b&gt;", "<b>"],
    ["&#39;quoted&#x27;", "'quoted'"],
    ["a&nbsp;b", "a\u00a0b"],
    ["&eacute;t&eacute;", "été"],
    ["&bogus; stays", "&bogus; stays"],
    ["&#0; stays", "&#0; stays"],
  ])("decodes %j", (text, decoded) => {
    expect(decodeEntities(text)).toBe(decoded);
  });

  it("removes tags and turns block ends into spaces", () => {
    expect(markupToText('<p>one</p><div>two<br>three</div><span style="color: red">four</span>')).toBe("one two three four");
  });
});
