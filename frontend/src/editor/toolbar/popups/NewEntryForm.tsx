import { useState } from "react";
import { primaryButton, secondaryButton, textField } from "../../../shell";

interface NewEntryFormProps {
  heading: string;
  startColor: string;
  onSave(color: string, name: string): void;
  onBack(): void;
}

export function NewEntryForm({ heading, startColor, onSave, onBack }: NewEntryFormProps) {
  const [color, setColor] = useState(startColor);
  const [name, setName] = useState("");
  const ready = name.trim() !== "";
  const save = () => ready && onSave(color, name);
  return (
    <div className="flex flex-col gap-2" data-testid="palette-new-entry">
      <div className="font-medium">{heading}</div>
      <input type="color" aria-label="Colour" value={color} onChange={(e) => setColor(e.target.value)} className="h-9 w-full cursor-pointer rounded-md bg-transparent" />
      <input
        autoFocus
        className={textField}
        placeholder="Name..."
        aria-label="Name"
        value={name}
        onChange={(e) => setName(e.target.value)}
        onKeyDown={(e) => {
          if (e.key === "Enter") {
            e.preventDefault();
            save();
          }
        }}
      />
      <div className="flex justify-end gap-2">
        <button type="button" className={secondaryButton} onClick={onBack}>
          Back
        </button>
        <button type="button" className={primaryButton} disabled={!ready} onClick={save}>
          Save
        </button>
      </div>
    </div>
  );
}
