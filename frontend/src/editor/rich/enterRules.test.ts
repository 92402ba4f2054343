import { describe, expect, it } from "vitest";
import { applyEnterRule } from "./enterRules";

const HR = '<hr class="my-4 border-t-4 border-gray-600">';

function press(html: string, at: (root: HTMLElement) => [Node, number]) {
  const root = document.createElement("div");
  root.innerHTML = html;
  const [node, offset] = at(root);
  const landing = applyEnterRule(root, node, offset);
  return { html: root.innerHTML, landed: landing ? landing.outerHTML : null, inRoot: landing ? root.contains(landing) : false };
}

describe("applyEnterRule", () => {
  it.each([
    ["a --- line in text", "a\n---", (r: HTMLElement) => [r.firstChild!, 5] as [Node, number], `a\n${HR}<div><br></div>`],
    ["a --- div", "a<div>---</div>b", (r: HTMLElement) => [r.querySelector("div")!.firstChild!, 3] as [Node, number], `a${HR}<div><br></div>b`],
    [
      "an empty line at the end of a quote",
      "<blockquote>said<br><br></blockquote>",
      (r: HTMLElement) => [r.querySelector("blockquote")!, 2] as [Node, number],
      "<blockquote>said</blockquote><div><br></div>",
    ],
    [
      "an empty line inside a quote",
      "<blockquote>one\n\ntwo</blockquote>",
      (r: HTMLElement) => [r.querySelector("blockquote")!.firstChild!, 4] as [Node, number],
      "<blockquote>one</blockquote><div><br></div><blockquote>two</blockquote>",
    ],
    [
      "the end of a quote",
      "<blockquote>said</blockquote>after",
      (r: HTMLElement) => [r.querySelector("blockquote")!.firstChild!, 4] as [Node, number],
      "<blockquote>said</blockquote><div><br></div>after",
    ],
    ["an empty quote", "<blockquote><br></blockquote>", (r: HTMLElement) => [r.querySelector("blockquote")!, 0] as [Node, number], "<div><br></div>"],
  ])("%s", (_, html, at, after) => {
    const result = press(html, at);
    expect(result.html).toBe(after);
    expect(result.landed).toBe("<div><br></div>");
    expect(result.inRoot).toBe(true);
  });

  it.each([
    ["the middle of a quote", "<blockquote>said</blockquote>", (r: HTMLElement) => [r.querySelector("blockquote")!.firstChild!, 2] as [Node, number]],
    ["a line that only contains ---", "a --- b", (r: HTMLElement) => [r.firstChild!, 7] as [Node, number]],
  ])("leaves Enter alone in %s", (_, html, at) => {
    expect(press(html, at).landed).toBeNull();
  });
});
