import { X } from "lucide-react";
import { useRef, useState } from "react";
import { Layer, useOutsidePress } from "../shell";
import { EMOJI_CATEGORIES, pickerPosition } from "./emojiSets";

interface EmojiPickerProps {
  /** The button that opened the picker; a press on it is left to its own toggle. */
  anchor: HTMLElement;
  onPick(emoji: string): void;
  onClose(): void;
  /** Shown only when there is something to remove. */
  onRemove?: (() => void) | undefined;
}

/** One popup for board icons and column emojis: category tabs over a grid of five. */
export function EmojiPicker({ anchor, onPick, onClose, onRemove }: EmojiPickerProps) {
  const [category, setCategory] = useState(0);
  const panel = useRef<HTMLDivElement>(null);
  useOutsidePress(panel, true, onClose, (target) => anchor.contains(target));
  const at = pickerPosition(anchor.getBoundingClientRect(), { width: window.innerWidth, height: window.innerHeight });
  const pick = (emoji: string) => {
    onPick(emoji);
    onClose();
  };
  return (
    <Layer level="dialog" onEscape={onClose}>
      <div ref={panel} data-testid="emoji-picker" role="dialog" aria-label="Choose an emoji" className="fixed w-[288px] rounded-xl border border-white/10 bg-[#1c1c1e] p-2 text-white shadow-2xl" style={at}>
        <div role="tablist" className="mb-2 flex gap-1 overflow-x-auto">
          {EMOJI_CATEGORIES.map((c, i) => (
            <button key={c.name} type="button" role="tab" aria-selected={i === category} onClick={() => setCategory(i)} className={`rounded-md px-2 py-1 text-xs ${i === category ? "bg-primary text-primary-foreground" : "text-white/70 hover:bg-white/10"}`}>
              {c.name}
            </button>
          ))}
        </div>
        <div className="grid grid-cols-5 gap-1">
          {EMOJI_CATEGORIES[category]?.emojis.map((emoji, i) => (
            <button key={`${emoji}-${i}`} type="button" aria-label={emoji} onClick={() => pick(emoji)} className="rounded-md p-1.5 text-xl hover:bg-white/10 focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary">
              {emoji}
            </button>
          ))}
        </div>
        {onRemove && (
          <button type="button" onClick={() => { onRemove(); onClose(); }} className="mt-2 flex w-full items-center justify-center gap-1 rounded-md py-1 text-xs text-white/70 hover:bg-white/10">
            <X className="size-3" aria-hidden /> Remove icon
          </button>
        )}
      </div>
    </Layer>
  );
}
