import { expect, it } from "vitest";
import { activeItems } from "./activeItems";

it("takes command states from the web view and blocks from the elements around the caret", () => {
  const root = document.createElement("div");
  root.innerHTML = "<blockquote><h2><b>x</b></h2></blockquote>";
  const active = activeItems(root, root.querySelector("b")!.firstChild, (command) => command === "bold" || command === "justifyLeft");
  expect([...active].sort()).toEqual(["bold", "h2", "justifyLeft", "quote"]);
  expect([...activeItems(root, root, () => false)]).toEqual([]);
});
