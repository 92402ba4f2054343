import { describe, expect, it } from "vitest";
import { skipProtected } from "./bulkRules";
import { note } from "./notes.fixtures";

describe("skipProtected", () => {
  it.each([
    ["keeps every unprotected note", [note("a"), note("b")], ["a", "b"], 0],
    ["leaves out the protected ones and counts them", [note("a"), note("p", { is_protected: true, password: "x" }), note("b")], ["a", "b"], 1],
    ["may leave nothing", [note("p", { is_protected: true }), note("q", { is_protected: true })], [], 2],
  ])("%s", (_case, notes, keptIds, skipped) => {
    const result = skipProtected(notes);
    expect(result.kept.map((n) => n.id)).toEqual(keptIds);
    expect(result.skipped).toBe(skipped);
  });
});
