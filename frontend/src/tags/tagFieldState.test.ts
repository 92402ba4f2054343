// The tag field against a model: whatever keys and texts arrive, the
// highlighted completion exists, nothing on the note is offered, and Enter
// adds exactly the highlighted completion or else the typed text.
import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { emptyField, stepTagField, suggestionsOf, type TagFieldInput, type TagFieldKey } from "./tagFieldState";
import { sameTag } from "./tagRules";

const inUse = ["work", "Workshop", "home", "Homework", "travel"];
const keys: TagFieldKey[] = ["ArrowDown", "ArrowUp", "Enter", "Escape", ",", "Backspace"];
const input: fc.Arbitrary<TagFieldInput> = fc.oneof(
  fc.constantFrom(...keys).map((key) => ({ type: "key" as const, key })),
  fc.constantFrom("", "w", "wo", "HO", "work", "x", "o", "tr ").map((text) => ({ type: "text" as const, text })),
);

describe("the tag field", () => {
  it("keeps its highlight on an offered completion and adds what Enter points at", () => {
    fc.assert(
      fc.property(fc.subarray(inUse), fc.array(input, { maxLength: 30 }), (present, inputs) => {
        const context = { inUse, present };
        let state = emptyField;
        for (const event of inputs) {
          const offered = state.listOpen ? suggestionsOf(state, context) : [];
          const step = stepTagField(state, event, context);
          if (event.type === "key" && event.key === "Enter") {
            expect(step.effect).toEqual({ type: "add", name: offered[state.active] ?? state.text });
          }
          if (event.type === "key" && event.key === "Backspace" && state.text === "") expect(step.effect).toEqual({ type: "remove-last" });
          state = step.state;
          const now = suggestionsOf(state, context);
          expect(now.some((s) => present.some((p) => sameTag(p, s)))).toBe(false);
          expect(state.active).toBeGreaterThanOrEqual(-1);
          expect(state.active).toBeLessThan(state.listOpen ? now.length : 0);
          if (state.listOpen) expect(now.length).toBeGreaterThan(0);
        }
      }),
    );
  });

  it("walks the completions with the arrow keys, wrapping, and Escape closes the list before it lets Escape go", () => {
    const context = { inUse, present: [] };
    let step = stepTagField(emptyField, { type: "text", text: "wo" }, context);
    expect(suggestionsOf(step.state, context)).toEqual(["work", "Workshop", "Homework"]);
    const press = (key: TagFieldKey) => (step = stepTagField(step.state, { type: "key", key }, context));
    press("ArrowUp");
    expect(step.state.active).toBe(2);
    press("ArrowDown");
    expect(step.state.active).toBe(0);
    press("Escape");
    expect(step).toMatchObject({ state: { listOpen: false, active: -1, text: "wo" }, handled: true });
    press("Escape");
    expect(step.handled).toBe(false);
    press("ArrowDown");
    press("ArrowDown");
    press("Enter");
    expect(step.effect).toEqual({ type: "add", name: "Workshop" });
    expect(step.state).toEqual(emptyField);
  });
});
