import { EmojiPicker } from "frimousse";
import { resolveLocalEmojiData } from "../emojiData";

/** Searchable emoji picker without skin tones; the catalogue comes from the build, not the network. */
export function EmojiPopup({ onPick }: { onPick(emoji: string): void }) {
  return (
    <EmojiPicker.Root
      className="flex h-80 w-72 flex-col"
      resolveEmojiData={resolveLocalEmojiData}
      columns={8}
      onEmojiSelect={({ emoji }) => onPick(emoji)}
    >
      <EmojiPicker.Search autoFocus placeholder="Search emoji..." className="mb-2 h-9 rounded-lg bg-black/30 px-3 text-sm outline-none focus:ring-2 focus:ring-primary/70" />
      <EmojiPicker.Viewport className="relative flex-1 outline-none">
        <EmojiPicker.Loading className="absolute inset-0 flex items-center justify-center text-white/50">Loading…</EmojiPicker.Loading>
        <EmojiPicker.Empty className="absolute inset-0 flex items-center justify-center text-white/50">No emoji found</EmojiPicker.Empty>
        <EmojiPicker.List
          components={{
            CategoryHeader: ({ category, ...props }) => (
              <div {...props} className="bg-sidebar px-1 pt-2 pb-1 text-xs text-white/50">
                {category.label}
              </div>
            ),
            Emoji: ({ emoji, ...props }) => (
              <button {...props} className="flex h-8 w-8 items-center justify-center rounded-md text-xl data-[active]:bg-white/10">
                {emoji.emoji}
              </button>
            ),
          }}
        />
      </EmojiPicker.Viewport>
    </EmojiPicker.Root>
  );
}
