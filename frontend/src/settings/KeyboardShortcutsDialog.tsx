import { X } from "lucide-react";
import { Modal } from "../shell";
import { shortcutGroups } from "./shortcuts";

const platform = typeof navigator === "undefined" ? "" : navigator.platform;

export function KeyboardShortcutsDialog({ open, onClose }: { open: boolean; onClose(): void }) {
  if (!open) return null;
  return (
    <Modal label="Keyboard Shortcuts" description="Boost your productivity with these shortcuts." onClose={onClose} testId="shortcuts-dialog" className="flex max-h-[85vh] w-[560px] max-w-[calc(100vw-2rem)] flex-col">
      <header className="mb-4 flex items-start justify-between gap-4">
        <div>
          <h2 className="text-lg font-semibold">Keyboard Shortcuts</h2>
          <p className="text-sm text-foreground/50">Boost your productivity with these shortcuts.</p>
        </div>
        <button type="button" aria-label="Close" onClick={onClose} className="rounded-lg p-1.5 text-foreground/60 hover:bg-white/10 hover:text-foreground focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary">
          <X className="size-4" />
        </button>
      </header>
      <div className="-mr-2 min-h-0 space-y-5 overflow-y-auto pr-2">
        {shortcutGroups(platform).map((group) => (
          <section key={group.title}>
            <h3 className="mb-2 text-xs font-semibold tracking-wide text-primary uppercase">{group.title}</h3>
            <ul className="space-y-1.5">
              {group.shortcuts.map((s) => (
                <li key={s.description} className="flex items-center justify-between gap-4 text-sm">
                  <span className="text-foreground/80">{s.description}</span>
                  <span className="flex shrink-0 gap-1">
                    {s.keys.map((k) => (
                      <kbd key={k} className="min-w-7 rounded-md border border-white/15 bg-white/5 px-1.5 py-0.5 text-center font-mono text-xs text-foreground/80">
                        {k}
                      </kbd>
                    ))}
                  </span>
                </li>
              ))}
            </ul>
          </section>
        ))}
      </div>
    </Modal>
  );
}
