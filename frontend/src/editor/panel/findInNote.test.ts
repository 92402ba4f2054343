import { describe, expect, it } from "vitest";
import { findOccurrence } from "../content";
import { clampMatch, countMatches, stepMatch } from "./findInNote";

describe("countMatches", () => {
  it.each([
    ["Milk, milk, MILK", "milk", 3],
    ["aaaa", "aa", 2],
    ["<b>milk</b>", "b", 0],
    ['<p><span style="color: red">span</span> and <a href="/dashboard?note=1">note</a></p>', "span", 1],
    ['<a href="/dashboard?note=1">see</a> the dashboard', "dashboard", 1],
    ["Tom &amp; Jerry", "amp", 0],
    ["Tom &amp; Jerry", "&", 1],
    ["<p>mi</p><p>lk</p>", "milk", 1],
    ["milk", "", 0],
    ["milk", "eggs", 0],
  ])("%j has %j %i times, each one the editor can select", (content, text, count) => {
    expect(countMatches(content, text)).toBe(count);
    const area = document.createElement("div");
    area.innerHTML = content;
    if (count > 0) expect(findOccurrence(area, text, count - 1)).not.toBeNull();
    expect(findOccurrence(area, text, count)).toBeNull();
  });
});

describe("stepMatch", () => {
  it.each([
    [0, 3, false, 1],
    [2, 3, false, 0],
    [0, 3, true, 2],
    [1, 3, true, 0],
    [-1, 3, false, 0],
    [-1, 3, true, 2],
    [0, 0, false, -1],
  ])("from %i of %i (back: %s) → %i", (index, count, backward, next) => {
    expect(stepMatch(index, count, backward)).toBe(next);
  });
});

describe("clampMatch", () => {
  it.each([
    [4, 2, 1],
    [1, 5, 1],
    [-1, 3, 0],
    [2, 0, -1],
  ])("%i of %i → %i", (index, count, clamped) => {
    expect(clampMatch(index, count)).toBe(clamped);
  });
});
