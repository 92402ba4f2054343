import { ImagePlus, X } from "lucide-react";
import { useRef } from "react";
import type { FolderRow } from "../data";
import { ICON_EMOJI, ICON_SIZES, iconSizeOf, type IconSize } from "./folderIcons";

interface Props {
  folder: FolderRow;
  onIcon(icon: string | null): void;
  onImage(file: File): void;
  onSize(size: IconSize): void;
}

const cell = "flex items-center justify-center rounded p-0.5 hover:bg-white/10 focus-visible:bg-white/10 focus-visible:outline-none";

/** "Change icon": the three sizes, the emoji, an uploaded image, and removal. */
export function IconPanel({ folder, onIcon, onImage, onSize }: Props) {
  const file = useRef<HTMLInputElement>(null);
  const current = iconSizeOf(folder).size;
  return (
    <div data-testid="icon-panel" className="flex flex-col gap-1">
      <div role="group" aria-label="Icon size" className="flex gap-1">
        {ICON_SIZES.map(({ size, box, label }) => (
          <button
            key={size}
            type="button"
            title={label}
            aria-label={label}
            aria-pressed={size === current}
            className={`${cell} h-7 flex-1 ${size === current ? "bg-white/15 ring-1 ring-primary" : ""}`}
            onClick={() => onSize(size)}
          >
            <span className="rounded-sm bg-foreground/50" style={{ width: box * 0.6, height: box * 0.6 }} />
          </button>
        ))}
      </div>
      <div className="grid grid-cols-8 gap-0.5">
        {ICON_EMOJI.map((icon) => (
          <button key={icon} type="button" aria-label={icon} className={cell} onClick={() => onIcon(icon)}>
            {icon}
          </button>
        ))}
      </div>
      <button type="button" data-testid="icon-image" className={`${cell} justify-start gap-2 px-2 py-1 text-sm`} onClick={() => file.current?.click()}>
        <ImagePlus className="size-4" /> Image...
      </button>
      <input
        ref={file}
        type="file"
        accept="image/*"
        hidden
        data-testid="icon-file"
        onChange={(event) => {
          const chosen = event.target.files?.[0];
          if (chosen) onImage(chosen);
        }}
      />
      {folder.icon && (
        <button type="button" className={`${cell} justify-start gap-2 px-2 py-1 text-sm text-red-400`} onClick={() => onIcon(null)}>
          <X className="size-4" /> Remove icon
        </button>
      )}
    </div>
  );
}
