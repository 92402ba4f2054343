// Note contents, read by id when a note opens or the list search needs them:
// the lists hold light rows. What this page wrote last wins over the store:
// a save still on its way, then a write waiting in the change queue.
import { dataClient, type NoteRow } from "../data";
import { changeQueue } from "./changeQueue";
import { withContent, type ListedNote } from "./noteRecords";
import { queuedContent } from "./queuedActions";

// Saves not answered yet: a read sent meanwhile may reach the store first.
const unanswered = new Map<string, { content: string; token: object; answered: Promise<unknown> }>();

/** Keeps `content` as the note's until the write that stores it is answered. */
export async function whileWriting<T>(id: string, content: string, write: () => Promise<T>): Promise<T> {
  const token = {};
  const written = write();
  unanswered.set(id, { content, token, answered: written.catch(() => undefined) });
  try {
    return await written;
  } finally {
    // A later save of the same note keeps its own.
    if (unanswered.get(id)?.token === token) unanswered.delete(id);
  }
}

/** Resolves once no save of the note is on its way. */
export async function writesAnswered(id: string): Promise<void> {
  let seen: object | undefined;
  for (let pending = unanswered.get(id); pending && pending.token !== seen; pending = unanswered.get(id)) {
    seen = pending.token;
    await pending.answered;
  }
}

/** The note's whole row as stored now; null when it cannot be read. */
export async function readStoredNote(id: string): Promise<NoteRow | null> {
  const { data, error } = await dataClient.from("notes").select("*").eq("id", id).maybeSingle();
  return error || !data ? null : data;
}

const localContent = (id: string): string | undefined => unanswered.get(id)?.content ?? queuedContent(id, changeQueue.getQueue());

/** The notes whose content this page holds a newer version of than the store may have. */
export function idsWithLocalContent(): Set<string> {
  const ids = new Set(unanswered.keys());
  for (const action of changeQueue.getQueue()) if (action.type === "INSERT" || action.type === "UPDATE") ids.add(action.payload.id);
  return ids;
}

/** The contents of these notes (at most a few hundred ids: one read); null when the store could not be read. */
export async function readContents(ids: readonly string[]): Promise<Map<string, string> | null> {
  const { data, error } = await dataClient.from("notes").select("id, content").in("id", ids);
  if (error || !data) return null;
  const contents = new Map(data.map((row) => [row.id, row.content ?? ""]));
  for (const id of ids) {
    const local = localContent(id);
    if (local !== undefined) contents.set(id, local);
  }
  return contents;
}

const CHUNK = 250;

/** The contents of any number of notes, read a chunk at a time; null when the store could not be read. */
export async function readAllContents(ids: readonly string[]): Promise<Map<string, string> | null> {
  const all = new Map<string, string>();
  for (let start = 0; start < ids.length; start += CHUNK) {
    const chunk = await readContents(ids.slice(start, start + CHUNK));
    if (!chunk) return null;
    for (const [id, content] of chunk) all.set(id, content);
  }
  return all;
}

/**
 * A listed note made whole for the editor. Every other column is the list's,
 * which this page keeps current; null when its content cannot be had.
 */
export async function loadWholeNote(note: ListedNote): Promise<NoteRow | null> {
  const local = localContent(note.id);
  if (local !== undefined) return withContent(note, local);
  const { data, error } = await dataClient.from("notes").select("content").eq("id", note.id).maybeSingle();
  return error || !data ? null : withContent(note, data.content ?? "");
}
