import { describe, expect, it } from "vitest";
import { blockCommand } from "./blockCommands";
import type { ToolbarAction } from "../toolbar";

describe("blockCommand", () => {
  it.each<[ToolbarAction, unknown]>([
    [{ id: "h2" }, { kind: "tag", tag: "h2" }],
    [{ id: "paragraph" }, { kind: "tag", tag: "p" }],
    [{ id: "fontsizeUp" }, { kind: "step", direction: 1 }],
    [{ id: "fontsizeDown" }, { kind: "step", direction: -1 }],
    [{ id: "bold" }, { kind: "exec", command: "bold" }],
    [{ id: "justifyCenter" }, { kind: "exec", command: "justifyCenter" }],
    [{ id: "ul" }, { kind: "exec", command: "insertUnorderedList" }],
    [{ id: "textColor", color: "#EF4444" }, { kind: "exec", command: "foreColor", value: "#EF4444" }],
    [{ id: "textColor", color: "clear" }, { kind: "clearColor" }],
    [{ id: "highlight", color: "#FDE047" }, { kind: "exec", command: "hiliteColor", value: "rgba(253, 224, 71, 0.4)" }],
    [{ id: "highlight", color: "clear" }, { kind: "exec", command: "hiliteColor", value: "transparent" }],
    [{ id: "link", url: "https://a.b" }, { kind: "exec", command: "createLink", value: "https://a.b" }],
    [{ id: "emoji", emoji: "🎉" }, { kind: "exec", command: "insertText", value: "🎉" }],
    [{ id: "noteLink" }, { kind: "notePicker" }],
    [{ id: "insertColumns" }, { kind: "columns" }],
    [{ id: "createTask" }, { kind: "createTask" }],
    [
      { id: "checklist", color: "#22C55E" },
      { kind: "html", html: '<input type="checkbox" style="accent-color:#22C55E;margin-right:6px;">&nbsp;' },
    ],
  ])("%j runs %j", (action, command) => {
    expect(blockCommand(action)).toEqual(command);
  });

  it("inserts the block table of the picked size", () => {
    const command = blockCommand({ id: "insertTable", rows: 2, cols: 3 });
    const html = command.kind === "html" ? command.html : "";
    expect(html.match(/<tr>/g)).toHaveLength(2);
    expect(html.match(/<td /g)).toHaveLength(6);
    expect(html).toContain('<table style="border-collapse:collapse;margin:8px 0;width:auto;">');
    expect(html).toContain('<td style="border:1px solid rgba(255,255,255,0.25);padding:6px 10px;min-width:70px;">&nbsp;</td>');
  });
});
