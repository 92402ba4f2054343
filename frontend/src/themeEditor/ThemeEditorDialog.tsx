import { X } from "lucide-react";
import { useState } from "react";
import { Modal } from "../shell";
import { AppTab } from "./AppTab";
import { BubbleMenuTab } from "./BubbleMenuTab";
import { ThemeTab } from "./ThemeTab";

const tabs = [
  { id: "theme", label: "Theme", Panel: ThemeTab },
  { id: "bubble", label: "Bubble menu", Panel: BubbleMenuTab },
  { id: "app", label: "App", Panel: AppTab },
] as const;

type TabId = (typeof tabs)[number]["id"];

export function ThemeEditorDialog({ onClose }: { onClose(): void }) {
  const [tab, setTab] = useState<TabId>("theme");
  const { Panel } = tabs.find((t) => t.id === tab) ?? tabs[0];
  return (
    <Modal label="Settings" testId="theme-editor" onClose={onClose} className="flex max-h-[90vh] w-[310px] flex-col gap-3 overflow-hidden">
      <div className="flex items-center justify-between">
        <h2 className="text-base font-semibold">Settings</h2>
        <button type="button" aria-label="Close" data-testid="theme-editor-close" onClick={onClose} className="rounded-md p-1 text-foreground/60 hover:bg-white/10 hover:text-foreground focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary">
          <X size={16} aria-hidden />
        </button>
      </div>
      <div role="tablist" aria-label="Settings sections" className="flex gap-1 rounded-lg bg-black/20 p-1">
        {tabs.map((t) => (
          <button
            key={t.id}
            type="button"
            role="tab"
            aria-selected={t.id === tab}
            data-testid={`theme-editor-tab-${t.id}`}
            onClick={() => setTab(t.id)}
            className={`h-7 flex-1 rounded-md text-xs font-medium focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary ${t.id === tab ? "bg-white/15 text-foreground" : "text-foreground/60 hover:text-foreground"}`}
          >
            {t.label}
          </button>
        ))}
      </div>
      <div role="tabpanel" className="-mx-1 min-h-0 flex-1 overflow-y-auto px-1 pb-1">
        <Panel />
      </div>
    </Modal>
  );
}
