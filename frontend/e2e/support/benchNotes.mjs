// The notes the dashboard benches fill the store with, in Chromium and in the
// real window alike.
import { LOCAL_USER_ID } from "./rows.mjs";

/**
 * Some 2 KB of formatted text, different for every note; `marked` puts
 * "ref<i>x", a word only that note holds, in front.
 * @param {number} i
 * @param {{ marked?: boolean }} [options]
 */
export function benchNoteContent(i, { marked = false } = {}) {
  const line = `Line ${i}: <b>bold</b> words about task ${i % 97} and topic ${i % 13}, with <span style="color: #EF4444">colour</span>.\n`;
  const text = line.repeat(Math.ceil(2000 / line.length)).slice(0, 2000);
  return marked ? `<p>ref${i}x</p>${text}` : text;
}

/**
 * Stores `count` notes titled "Note 00042", 500 to an insert; `stamped` gives
 * them creation times a minute apart, the first the newest-last.
 * @param {number} count
 * @param {(rowsJson: string) => Promise<void>} insert
 * @param {{ digits?: number, marked?: boolean, stamped?: boolean }} [options]
 */
export async function seedBenchNotes(count, insert, { digits = 5, marked = false, stamped = false } = {}) {
  for (let start = 0; start < count; start += 500) {
    const rows = [];
    for (let i = start; i < Math.min(count, start + 500); i++) {
      const row = { title: `Note ${String(i).padStart(digits, "0")}`, content: benchNoteContent(i, { marked }), user_id: LOCAL_USER_ID, position: i };
      if (stamped) row.created_at = new Date(Date.UTC(2026, 0, 1) + i * 60_000).toISOString();
      rows.push(row);
    }
    await insert(JSON.stringify(rows));
  }
}
