import { useState } from "react";
import { primaryButton, textField } from "../../../shell";

/** The address field that stands in for a prompt; Enter applies, Escape (through the toolbar) cancels. */
export function LinkPopup({ onPick }: { onPick(url: string): void }) {
  const [url, setUrl] = useState("");
  const apply = () => url.trim() !== "" && onPick(url.trim());
  return (
    <div className="flex w-72 flex-col gap-2">
      <label htmlFor="toolbar-link-url" className="text-xs text-white/70">
        Enter URL:
      </label>
      <div className="flex gap-2">
        <input
          id="toolbar-link-url"
          autoFocus
          type="url"
          className={textField}
          value={url}
          placeholder="https://"
          onChange={(e) => setUrl(e.target.value)}
          onKeyDown={(e) => {
            if (e.key === "Enter") {
              e.preventDefault();
              apply();
            }
          }}
        />
        <button type="button" className={primaryButton} disabled={url.trim() === ""} onClick={apply}>
          Apply
        </button>
      </div>
    </div>
  );
}
