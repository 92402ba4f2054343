import { useState } from "react";
import { toast } from "sonner";
import { decodeThemeCode, encodeThemeCode, useTheme } from "../appearance";
import { copyText } from "../services/clipboard";
import { secondaryButton } from "../shell";

/** "Copy Code" and "Import": the theme as a portable code, and a pasted code applied when it is sound. */
export function ThemeCodeBox() {
  const { theme, applyTheme } = useTheme();
  const [importing, setImporting] = useState(false);
  const [code, setCode] = useState("");
  const copy = async () => {
    const text = encodeThemeCode(theme);
    if (text === null) return void toast.error("This theme cannot be written as a code");
    if (await copyText(text)) toast.success("Theme code copied to clipboard!");
    else toast.error("Could not copy the theme code");
  };
  const apply = () => {
    const imported = decodeThemeCode(code);
    if (!imported) return void toast.error("Invalid theme code");
    applyTheme(imported);
    setCode("");
    setImporting(false);
  };
  return (
    <div className="flex flex-col gap-2">
      <div className="flex gap-2">
        <button type="button" data-testid="theme-copy-code" className={`${secondaryButton} h-8 flex-1 px-2`} onClick={() => void copy()}>
          Copy Code
        </button>
        <button type="button" data-testid="theme-import" aria-expanded={importing} className={`${secondaryButton} h-8 flex-1 px-2`} onClick={() => setImporting(!importing)}>
          Import
        </button>
      </div>
      {importing && (
        <>
          <textarea
            data-testid="theme-import-code"
            placeholder="Paste theme code here..."
            value={code}
            onChange={(event) => setCode(event.target.value)}
            className="h-20 resize-none rounded-lg border border-white/15 bg-black/30 p-2 font-mono text-xs focus:outline-none focus:ring-2 focus:ring-primary/70"
          />
          <button type="button" data-testid="theme-import-apply" className={`${secondaryButton} h-8`} onClick={apply}>
            Apply Imported Theme
          </button>
        </>
      )}
    </div>
  );
}
