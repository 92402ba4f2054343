import { describe, expect, it } from "vitest";
import { toEditorMarkup, toStoredContent } from "./index";
import { splitTopLevelLines } from "./lineBlocks";

const area = (stored: string) => {
  const root = document.createElement("div");
  root.innerHTML = toEditorMarkup(stored);
  return root;
};

describe("long notes shown as one block per line", () => {
  it.each([
    ["plain lines", "one\ntwo\nthree"],
    ["plain text with a trailing newline", "one\ntwo\n"],
    ["blank lines between", "one\n\n\ntwo"],
    ["a leading newline", "\none\ntwo"],
    ["inline markup across lines", "Buy <b>milk</b>\nand <span style=\"color: #EF4444\">eggs</span>\nnow"],
    ["a newline inside an element stays", "<b>bold\nstill bold</b>\nafter"],
    ["block elements among lines", "<h1>Title</h1>\nfirst\n<table class=\"border-collapse my-4 w-full\"><tbody><tr><td>a</td></tr></tbody></table>\nlast"],
    ["a centred line", "<center>middle</center>\nnext\n"],
    ["a checkbox line", "<input type=\"checkbox\" class=\"cb-shape-default\" style=\"color: #a855f7\">&nbsp;task\ndone"],
    ["a Markdown-like text", "# Heading\n- one\n- two\ntext"],
  ])("stores %s exactly as before", (_name, stored) => {
    const root = area(stored);
    const before = toStoredContent(root.innerHTML);
    splitTopLevelLines(root, 1);
    expect(toStoredContent(root.innerHTML)).toBe(before);
  });

  it("leaves short notes alone and splits long ones into one div per line", () => {
    const short = area("a\nb");
    expect(splitTopLevelLines(short)).toBe(false);
    const long = area(`first\n${"line\n".repeat(300)}`);
    expect(splitTopLevelLines(long)).toBe(true);
    // The newline at the very end is no line of its own.
    expect(long.querySelectorAll(":scope > div")).toHaveLength(300);
    expect(long.firstChild?.textContent).toBe("first");
  });
});
