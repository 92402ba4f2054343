import { Hash, MoreHorizontal } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { TagMenu } from "./TagMenu";
import { TagNameField } from "./TagNameField";
import { sameTag, type TagCount } from "./tagRules";

interface TagsSectionProps {
  tags: readonly TagCount[];
  /** The tag the lists are filtered to. */
  active: string | null;
  onSelect(name: string): void;
  onRename(from: string, to: string): Promise<boolean>;
  onDelete(name: string): void;
}

const ring = "focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary";

/** The sidebar's tags under the notebooks: each with its note count; a click filters, a menu renames or deletes. */
export function TagsSection({ tags, active, onSelect, onRename, onDelete }: TagsSectionProps) {
  const [menuFor, setMenuFor] = useState<string | null>(null);
  const [renaming, setRenaming] = useState<string | null>(null);
  // Once the rename field goes, focus goes back to the tag's row, under its new name if it has one.
  const focusTag = useRef<string | null>(null);
  const list = useRef<HTMLUListElement>(null);
  // After every drawing: the renamed row may only show once the lists have the new name.
  useEffect(() => {
    const wanted = focusTag.current;
    if (wanted === null) return;
    const rows = [...(list.current?.querySelectorAll<HTMLElement>("[data-tag]") ?? [])];
    const button = rows.find((row) => sameTag(row.dataset.tag ?? "", wanted))?.querySelector("button");
    if (!button) return;
    button.focus();
    focusTag.current = null;
  });
  return (
    <section aria-labelledby="sidebar-tags-heading" data-testid="sidebar-tags" className="flex max-h-[40%] min-h-0 flex-col border-t border-white/10 pt-2">
      <h2 id="sidebar-tags-heading" className="px-1 pb-1 text-xs font-semibold tracking-wide text-foreground/60 uppercase">
        Tags
      </h2>
      {tags.length === 0 ? (
        <p className="px-2 py-1 text-xs text-foreground/60">No tags yet. Add one under a note's title.</p>
      ) : (
        <ul ref={list} className="min-h-0 flex-1 overflow-y-auto">
          {tags.map(({ name, count }) => {
            const selected = active !== null && sameTag(active, name);
            return (
              <li key={name} className="group relative" data-testid="sidebar-tag" data-tag={name}>
                {renaming === name ? (
                  <TagNameField
                    initial={name}
                    onSubmit={(to) => onRename(name, to)}
                    onClose={(to) => {
                      focusTag.current = to ?? name;
                      setRenaming(null);
                    }}
                  />
                ) : (
                  <div className={`flex h-8 items-center rounded-md pr-1 text-sm ${selected ? "bg-white/15" : "hover:bg-white/10"}`}>
                    <button type="button" aria-label={`${name}, ${count === 1 ? "1 note" : `${count} notes`}`} aria-pressed={selected} onClick={() => onSelect(name)} className={`flex h-full min-w-0 flex-1 items-center gap-1.5 rounded-md px-2 text-left ${ring}`}>
                      <Hash aria-hidden className={`size-3.5 shrink-0 ${selected ? "text-primary" : "text-foreground/50"}`} />
                      <span className="min-w-0 flex-1 truncate">{name}</span>
                      <span aria-hidden className="text-xs text-foreground/60 tabular-nums">
                        {count}
                      </span>
                    </button>
                    <button
                      type="button"
                      aria-label={`Options for tag ${name}`}
                      aria-haspopup="menu"
                      aria-expanded={menuFor === name}
                      data-tag-options={name}
                      className={`ml-0.5 rounded p-0.5 text-foreground/60 opacity-0 group-focus-within:opacity-100 group-hover:opacity-100 hover:bg-white/10 aria-expanded:opacity-100 ${ring}`}
                      onClick={() => setMenuFor(menuFor === name ? null : name)}
                    >
                      <MoreHorizontal aria-hidden className="size-4" />
                    </button>
                  </div>
                )}
                {menuFor === name && <TagMenu name={name} onRename={() => setRenaming(name)} onDelete={() => onDelete(name)} onClose={() => setMenuFor(null)} />}
              </li>
            );
          })}
        </ul>
      )}
    </section>
  );
}
