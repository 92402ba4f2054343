import { decodeEntities } from "../../services/markup";

export interface NoteStatistics {
  words: number;
  sentences: number;
  characters: number;
}

/** Counts over what a reader sees: tags become spaces, white space collapses. */
export function noteStatistics(content: string): NoteStatistics {
  // Entities are decoded so that a stored "&nbsp;" counts as the space it shows.
  const text = decodeEntities(content.replace(/<[^>]*>/g, " "))
    .replace(/\s+/g, " ")
    .trim();
  return {
    words: text ? text.split(" ").length : 0,
    sentences: text.match(/[^.!?]+[.!?]+/g)?.length ?? 0,
    characters: text.length,
  };
}
