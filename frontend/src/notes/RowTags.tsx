import { TagChip } from "../tags";
import { rowTags } from "./listRules";

const SHOWN = 3;

/** Up to three of a row's tags as chips that filter the lists, and "+N" for the rest. */
export function RowTags({ stored, onTag }: { stored: string; onTag(tag: string): void }) {
  const tags = rowTags(stored);
  if (tags.length === 0) return null;
  const rest = tags.slice(SHOWN);
  return (
    <span data-testid="row-tags" className="flex max-w-[45%] shrink items-center gap-1 overflow-hidden">
      {tags.slice(0, SHOWN).map((name) => (
        <TagChip key={name} name={name} small onClick={() => onTag(name)} />
      ))}
      {rest.length > 0 && (
        <span data-testid="row-tags-more" className="shrink-0 text-[10px] text-foreground/60" title={rest.join(", ")}>
          <span aria-hidden>+{rest.length}</span>
          <span className="sr-only">{`${rest.length} more tags: ${rest.join(", ")}`}</span>
        </span>
      )}
    </span>
  );
}
