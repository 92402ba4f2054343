import { Plus, Trash2 } from "lucide-react";
import { useState } from "react";
import { toast } from "sonner";
import { useTheme } from "../appearance";
import { secondaryButton, textField } from "../shell";
import { addSavedTheme, readSavedThemes, removeSavedTheme, writeSavedThemes, type SavedTheme } from "./savedThemes";

export function MyThemes() {
  const { theme, applyTheme } = useTheme();
  const [list, setList] = useState(readSavedThemes);
  const [naming, setNaming] = useState(false);
  const [name, setName] = useState("");
  const store = (next: SavedTheme[]) => {
    setList(next);
    writeSavedThemes(next);
  };
  const save = () => {
    const next = addSavedTheme(list, name, theme);
    if (!next) return void toast.error("Please enter a name for the theme");
    store(next);
    setName("");
    setNaming(false);
    toast.success("Theme saved to My Themes");
  };
  return (
    <section className="flex flex-col gap-2" aria-label="My Themes">
      <div className="flex items-center justify-between">
        <h3 className="text-sm font-medium">My Themes</h3>
        <button type="button" aria-label="Save the current theme" aria-expanded={naming} data-testid="my-themes-add" onClick={() => setNaming(!naming)} className="rounded-md p-1 hover:bg-white/10 focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary">
          <Plus size={16} aria-hidden />
        </button>
      </div>
      {naming && (
        <div className="flex gap-2">
          <input aria-label="Theme name" placeholder="Theme name..." value={name} data-testid="my-themes-name" onChange={(e) => setName(e.target.value)} onKeyDown={(e) => e.key === "Enter" && save()} className={`${textField} h-8`} />
          <button type="button" className={`${secondaryButton} h-8 px-3`} data-testid="my-themes-save" onClick={save}>
            Save
          </button>
        </div>
      )}
      {list.length === 0 ? (
        <p className="text-xs text-foreground/50">No saved themes yet.</p>
      ) : (
        <ul className="flex flex-col gap-1" data-testid="my-themes-list">
          {list.map((saved) => (
            <li key={saved.id} className="group flex items-center rounded-md hover:bg-white/5">
              <button type="button" className="flex flex-1 items-center gap-2 px-2 py-1 text-left text-sm focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary" onClick={() => applyTheme(saved.settings)}>
                <span aria-hidden className="h-3 w-3 rounded-full border border-white/20" style={{ backgroundColor: saved.settings.background }} />
                <span aria-hidden className="h-3 w-3 rounded-full border border-white/20" style={{ backgroundColor: saved.settings.accent }} />
                {saved.name}
              </button>
              <button type="button" aria-label={`Delete ${saved.name}`} onClick={() => (store(removeSavedTheme(list, saved.id)), toast.success("Theme deleted"))} className="p-1 text-foreground/50 opacity-0 group-hover:opacity-100 hover:text-red-400 focus-visible:opacity-100">
                <Trash2 size={14} aria-hidden />
              </button>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
