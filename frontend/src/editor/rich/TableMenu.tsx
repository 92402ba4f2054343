import { useState } from "react";
import { menuKeyDown } from "../../shell";
import type { TableCommand } from "../content";

const GROUPS: { label: string; items: [TableCommand, string][] }[] = [
  { label: "Row", items: [["rowAbove", "Add Row Above"], ["rowBelow", "Add Row Below"], ["deleteRow", "Delete Row"]] },
  { label: "Col", items: [["colLeft", "Add Column Left"], ["colRight", "Add Column Right"], ["deleteCol", "Delete Column"]] },
];

const button = "rounded px-2 py-1 text-xs hover:bg-foreground/10 focus-visible:bg-foreground/10";
// Pressing a menu button must not take the caret out of the cell.
const keepCaret = (event: React.MouseEvent) => event.preventDefault();

/** Row, column and table commands while the caret is in a table; beside the editor's left edge. */
export function TableMenu({ top, onCommand }: { top: number; onCommand(command: TableCommand): void }) {
  const [open, setOpen] = useState<string | null>(null);
  const run = (command: TableCommand) => {
    setOpen(null);
    onCommand(command);
  };
  return (
    <div
      contentEditable={false}
      data-testid="table-menu"
      // Above the table, kept inside the frame when the table starts the note.
      style={{ position: "absolute", top: Math.max(top, 34), left: 0 }}
      className="z-10 flex -translate-y-full items-center gap-1 rounded-lg border border-foreground/10 bg-sidebar/95 p-1 text-foreground shadow-lg"
    >
      {GROUPS.map((group) => (
        // The arrow keys move from the open group's button into its items.
        <div key={group.label} className="relative" onKeyDown={menuKeyDown}>
          <button type="button" className={button} aria-expanded={open === group.label} onMouseDown={keepCaret} onClick={() => setOpen(open === group.label ? null : group.label)}>
            {group.label}
          </button>
          {open === group.label && (
            <div role="menu" aria-label={group.label} className="absolute top-full left-0 z-10 mt-1 flex min-w-40 flex-col rounded-lg border border-foreground/10 bg-sidebar p-1 shadow-xl">
              {group.items.map(([command, label]) => (
                <button key={command} type="button" role="menuitem" className={`${button} text-left`} onMouseDown={keepCaret} onClick={() => run(command)}>
                  {label}
                </button>
              ))}
            </div>
          )}
        </div>
      ))}
      <button type="button" className={`${button} text-red-400`} onMouseDown={keepCaret} onClick={() => run("deleteTable")}>
        Delete Table
      </button>
    </div>
  );
}
