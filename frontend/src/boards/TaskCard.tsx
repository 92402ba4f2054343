import { Check, X } from "lucide-react";
import type { Card } from "./card";
import { useBoardUi } from "./boardContext";
import { CardChips } from "./CardChips";
import { CardTitle } from "./CardTitle";

/** One card as drawn in its column; it only draws and dispatches. */
export function TaskCard({ card }: { card: Card }) {
  const ui = useBoardUi();
  const editing = ui.renamingId === card.id;
  const tone = card.isCompleted ? "bg-[rgba(42,68,42,0.82)] opacity-90" : "bg-[rgba(38,33,28,0.88)]";
  const border = ui.menuCardId === card.id ? "border-orange-500" : "border-white/5";
  return (
    <div
      data-testid="task-card"
      data-completed={card.isCompleted}
      onClick={() => !editing && ui.openTask(card.id)}
      onContextMenu={(e) => {
        e.preventDefault();
        ui.openMenu(card.id, e.clientX, e.clientY);
      }}
      className={`relative flex cursor-pointer items-start gap-2 rounded-xl border p-3 shadow-md ${tone} ${border}`}
    >
      <button
        type="button"
        aria-label={card.isCompleted ? "Mark as not done" : "Mark as done"}
        aria-pressed={card.isCompleted}
        data-testid="card-toggle"
        onClick={(e) => {
          e.stopPropagation();
          void ui.tasks.toggleTaskCompletion(card.id);
        }}
        className={`flex size-[26px] shrink-0 items-center justify-center rounded-full border-2 ${card.isCompleted ? "border-green-500 bg-green-500 text-black" : "border-white/30 hover:border-white/60"}`}
      >
        {card.isCompleted && <Check className="size-4" aria-hidden />}
      </button>
      <div className="min-w-0 flex-1">
        <CardTitle text={card.text} editing={editing} onRename={(text) => void ui.tasks.updateTask(card.id, { text })} onStop={() => ui.setRenamingId(null)} />
        <CardChips card={card} today={ui.today} />
      </div>
      {ui.ctrlHeld && (
        <button
          type="button"
          title="Delete task"
          aria-label="Delete task"
          data-testid="card-delete"
          onClick={(e) => {
            e.stopPropagation();
            void ui.tasks.deleteTask(card.id);
          }}
          className="absolute -top-2 -right-2 flex size-5 items-center justify-center rounded-full bg-red-500 text-white shadow"
        >
          <X className="size-3" aria-hidden />
        </button>
      )}
    </div>
  );
}
