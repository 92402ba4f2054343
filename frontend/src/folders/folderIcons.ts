// A notebook's icon: an emoji, or an image address, drawn in one of three sizes.
import type { FolderRow } from "../data";

export const ICON_EMOJI = "📒 📕 📗 📘 📙 🗂️ 📁 🗃️ 💼 🏠 💡 🎯 ⭐ 🔥 ❤️ 🎨 💻 📱 🎮 🎵 📷 ✈️ 🏋️ 🍳 💰 📈 🧠 🔒 🌱 🐾 ☕ 🎓".split(" ");

export type IconSize = "sm" | "md" | "lg";

export const ICON_SIZES: ReadonlyArray<{ size: IconSize; box: number; emoji: number; label: string }> = [
  { size: "sm", box: 16, emoji: 13, label: "Small" },
  { size: "md", box: 20, emoji: 16, label: "Medium" },
  { size: "lg", box: 24, emoji: 20, label: "Large" },
];

/** The size in use; anything else stored (null included) means small. */
export const iconSizeOf = (folder: Pick<FolderRow, "icon_size">): (typeof ICON_SIZES)[number] =>
  ICON_SIZES.find((s) => s.size === folder.icon_size) ?? ICON_SIZES[0]!;

export type IconShape = { kind: "image"; src: string } | { kind: "text"; text: string } | { kind: "none" };

/** How a stored icon shows: an address as an image, other text as text, nothing as the glyph. */
export function iconShape(icon: string | null): IconShape {
  if (!icon) return { kind: "none" };
  if (icon.startsWith("/") || icon.startsWith("http") || icon.startsWith("data:")) return { kind: "image", src: icon };
  return { kind: "text", text: icon };
}

/** The extension an uploaded image is stored under: its file name's, else "png". */
export const iconExtension = (fileName: string): string => /\.([a-z0-9]+)$/i.exec(fileName)?.[1]?.toLowerCase() ?? "png";
