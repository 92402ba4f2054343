// The picker's categories, in the order offered.
export const EMOJI_CATEGORIES = [
  { name: "Objects", emojis: "📝 📌 💡 ✅ 🚀 🛠️ 🎨 📅 🔍 🔥 🎯 ⭐ 🌈 🎉 💻 📱 🔋 🔒 🔑 🏷️ 📦 🏗️ 🧪 🧬 ⚙️ 📈 📊 📉 📂 📁" },
  { name: "Nature", emojis: "🌵 🌲 🌳 🌴 🌻 🌸 🌼 🌞 🌙 ⭐ ☁️ 🌧️ ❄️ 🌊 🌋 🍀 🍂 🍄 🌍 🪐" },
  { name: "Activities", emojis: "🏃 🚴 🏋️ 🧘 🏌️ 🏄 🏊 🏀 ⚽ 🎾 🎮 🕹️ 🎨 🎬 🎤 🎧 🎸 🎹 🎺 🎻" },
  { name: "Food", emojis: "🍎 🍌 🍇 🍓 🍒 🍕 🍔 🍟 🍣 🍱 🍿 🍦 🍰 🍩 🍪 ☕ 🍵 🥤 🍺 🍷" },
  { name: "Travel", emojis: "🚗 🚲 🚀 ✈️ 🚢 🏠 🏢 🏰 🗼 🗽 🗾 🌄 🌇 🌉 🌌 🏕️ 🏖️ 🏜️ 📍 🗺️" },
].map((c) => ({ name: c.name, emojis: c.emojis.split(" ") }));

/** Below the anchor, kept inside the window. */
export function pickerPosition(anchor: Pick<DOMRect, "left" | "bottom">, window: { width: number; height: number }) {
  return { left: Math.max(8, Math.min(anchor.left, window.width - 300)), top: Math.min(anchor.bottom + 8, window.height - 340) };
}

/** The card menu at the pointer, kept inside the window. */
export function menuPosition(x: number, y: number, window: { width: number; height: number }) {
  return { left: Math.min(x, window.width - 208), top: Math.min(y, window.height - 188) };
}
