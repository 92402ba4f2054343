import { useState } from "react";
import { readText } from "../services/storage";
import { dispatchUiEvent, useUiEvent } from "../shell";
import { shortcutRows } from "./shortcuts";

const VIEW_MODE_KEY = "notes-view-mode";

export function AppTab() {
  const [sidebar, setSidebar] = useState(() => readText(VIEW_MODE_KEY) === "sidebar");
  // The dashboard owns the switch; this follows it, whoever asked.
  useUiEvent("corvella:toggle-view", () => setSidebar((current) => !current));
  const choice = (label: string, chosen: boolean) => (
    <button
      type="button"
      aria-pressed={chosen}
      onClick={() => !chosen && dispatchUiEvent("corvella:toggle-view")}
      className={`h-8 flex-1 rounded-md border px-2 text-xs focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary ${chosen ? "border-[#FF9500] text-foreground" : "border-white/15 text-foreground/70 hover:bg-white/5"}`}
    >
      {label}
    </button>
  );
  return (
    <div className="flex flex-col gap-4 text-sm">
      <section className="flex flex-col gap-2">
        <h3 className="font-medium">Notes view</h3>
        <div className="flex gap-2">
          {choice("Folder tabs", !sidebar)}
          {choice("Notebooks sidebar", sidebar)}
        </div>
        <p className="text-xs text-foreground/50">The sidebar shows nested notebooks; drag its right edge to narrow it down to icons only.</p>
      </section>
      <section className="flex flex-col gap-2">
        <h3 className="font-medium">Keyboard shortcuts</h3>
        <dl className="flex flex-col gap-1.5">
          {shortcutRows.map(([keys, description]) => (
            <div key={keys} className="flex items-start gap-2 text-xs">
              <dt className="shrink-0 rounded border border-white/15 bg-white/5 px-1.5 py-0.5 font-mono">{keys}</dt>
              <dd className="text-foreground/70">{description}</dd>
            </div>
          ))}
        </dl>
      </section>
      <p className="text-xs text-foreground/50">Web Clipper: press Ctrl + Shift + K, choose "Web Clipper: copy pairing token", then paste it in the Chrome extension.</p>
    </div>
  );
}
