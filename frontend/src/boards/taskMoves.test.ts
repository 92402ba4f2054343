import { describe, expect, it } from "vitest";
import type { Card } from "./card";
import { planDrop, positionChange, resolveTaskChanges } from "./taskMoves";

const TODO = "00000000-0000-4000-8000-00000000000a";
const DOING = "00000000-0000-4000-8000-00000000000b";
const DONE = "00000000-0000-4000-8000-00000000000c";
const board = [
  { id: TODO, name: "To Do", position: 0 },
  { id: DOING, name: "In Progress", position: 1 },
  { id: DONE, name: "Done", position: 2 },
];
const noTodo = board.filter((c) => c.id !== TODO);

const card = (id: string, columnId: string, position: number, isCompleted = false): Card => ({
  id,
  text: id,
  isCompleted,
  createdAt: "",
  position,
  columnId,
  linkedNoteId: null,
  description: null,
  dueDate: null,
  checklist: null,
  labels: null,
});

describe("completion follows the done-named columns", () => {
  it.each([
    { name: "tick in To Do moves to Done, keeping its position", card: card("a", TODO, 4), columns: board, req: { completed: true }, out: { completed: true, column_id: DONE } },
    { name: "untick in Done moves to To Do", card: card("a", DONE, 2, true), columns: board, req: { completed: false }, out: { completed: false, column_id: TODO } },
    { name: "untick in Done without To Do moves to the first column", card: card("a", DONE, 2, true), columns: noTodo, req: { completed: false }, out: { completed: false, column_id: DOING } },
    { name: "a move into Done completes", card: card("a", TODO, 0), columns: board, req: { column_id: DONE }, out: { column_id: DONE, completed: true } },
    { name: "a move out of Done reopens", card: card("a", DONE, 0, true), columns: board, req: { column_id: DOING }, out: { column_id: DOING, completed: false } },
    { name: "a tick inside Done stays put", card: card("a", DONE, 0), columns: board, req: { completed: true }, out: { completed: true } },
    { name: "a rename changes nothing else", card: card("a", TODO, 0), columns: board, req: { text: "x" }, out: { text: "x" } },
  ])("$name", ({ card, columns, req, out }) => expect(resolveTaskChanges(card, req, columns)).toEqual(out));
});

describe("a drop renumbers the target column only", () => {
  const ids = ["00000000-0000-4000-8000-000000000001", "00000000-0000-4000-8000-000000000002", "00000000-0000-4000-8000-000000000003", "00000000-0000-4000-8000-000000000004", "00000000-0000-4000-8000-000000000005"];
  const [a, b, c, moved, left] = ids as [string, string, string, string, string];
  const cards = [card(a, DOING, 0), card(b, DOING, 5), card(c, DOING, 9), card(moved, TODO, 3), card(left, TODO, 7)];

  it("index 1 among positions 0, 5, 9 gives 0, 1, 2, 3; the source keeps its gaps", () => {
    const plan = planDrop(cards, { cardId: moved, toColumn: DOING, toIndex: 1 })!;
    expect(plan.ids).toEqual([a, moved, b, c]);
    const at = Object.fromEntries(plan.cards.map((x) => [x.id, [x.columnId, x.position]]));
    expect(at).toEqual({ [a]: [DOING, 0], [moved]: [DOING, 1], [b]: [DOING, 2], [c]: [DOING, 3], [left]: [TODO, 7] });
  });

  it("a move within one column writes every card of it", () => {
    expect(planDrop(cards, { cardId: c, toColumn: DOING, toIndex: 0 })!.ids).toEqual([c, a, b]);
  });

  it.each([
    { name: "into Done completes", from: TODO, target: DONE, out: { position: 2, column_id: DONE, completed: true } },
    { name: "out of Done reopens", from: DONE, target: DOING, out: { position: 2, column_id: DOING, completed: false } },
    { name: "between open columns leaves completion", from: TODO, target: DOING, out: { position: 2, column_id: DOING } },
  ])("each written card: $name", ({ from, target, out }) => {
    expect(positionChange(card("x", from, 9), 2, board.find((col) => col.id === target), board)).toEqual(out);
  });
});
