import { CalendarDays, CheckSquare, Link2 } from "lucide-react";
import type { Card } from "./card";
import { checklistChip, dueChip } from "./chipRules";
import { LabelChip } from "./LabelChip";
import { parseLabels } from "./taskFields";

const chip = "inline-flex items-center gap-1 rounded-full bg-white/10 px-2 py-0.5 text-[11px]";

/** Labels, due date, checklist count and "Note linked", in that order. */
export function CardChips({ card, today }: { card: Card; today: string | null }) {
  const labels = parseLabels(card.labels);
  const due = dueChip(card, today);
  const list = checklistChip(card.checklist);
  if (labels.length === 0 && !due && !list && !card.linkedNoteId) return null;
  return (
    <div className="mt-1.5 flex flex-wrap gap-1" data-testid="card-chips">
      {labels.map((label, i) => (
        <LabelChip key={`${label.name}-${i}`} label={label} />
      ))}
      {due && (
        <span className={chip} style={{ color: due.colour }} data-testid="card-due">
          <CalendarDays className="size-3" aria-hidden />
          {due.text}
        </span>
      )}
      {list && (
        <span className={chip} style={{ color: list.allDone ? "#22c55e" : undefined }} data-testid="card-checklist">
          <CheckSquare className="size-3" aria-hidden />
          {list.text}
        </span>
      )}
      {card.linkedNoteId && (
        <span className={`${chip} text-white/70`} data-testid="card-note">
          <Link2 className="size-3" aria-hidden />
          Note linked
        </span>
      )}
    </div>
  );
}
