import { describe, expect, it } from "vitest";
import { notePreview } from "./notePreview";

// The same table as the host's (host/tests/dbapi/preview_test.cpp): a note
// saved here must show the line the host will show for it after a reload.
describe("notePreview", () => {
  const x196 = "x".repeat(196);
  it.each([
    ["block ends and breaks as spaces", '<p>one</p><div>two<br>three</div><span style="color: red">four</span>', "one two three four"],
    ["white space runs, Unicode ones too", "<h1>Title</h1>\n\n  <p>a \t b\u00a0\u00a0c</p>  ", "Title a b c"],
    ["tag names match whole and in any case", '<pre>x</pre><P>y</P><BR/>z<hr class="a">w', "xy z w"],
    ["entities stay for the UI to decode", "Tom &amp; Jerry &lt;3", "Tom &amp; Jerry &lt;3"],
    ["a lone less-than sign is text", "a < b", "a < b"],
    ["a tag cut off by the read shows nothing", 'text <img src="data:image/png;base64,AAAA', "text"],
    ["long text is cut at 200 characters", "y".repeat(300), "y".repeat(200)],
    ["characters, not bytes", "é".repeat(250), "é".repeat(200)],
    ["no reference is cut in half", `${x196}&amp;tail`, x196],
    ["nor left with a trailing space", `${"x".repeat(195)} &#x2014;`, "x".repeat(195)],
    ["empty", "", ""],
    // Beyond the host's table: what only JavaScript strings can get wrong.
    ["characters outside the basic plane count once", "😀".repeat(250), "😀".repeat(200)],
    ["the host reads only the first 4000 characters", `${"<b></b>".repeat(571)}<i>late</i> text`, ""],
    ["U+0085 is white space, U+FEFF is not", "a\u0085b\ufeffc", "a b\ufeffc"],
  ])("%s", (_name, markup, expected) => {
    expect(notePreview(markup)).toBe(expected);
  });
});
