import { Fragment } from "react";
import { highlightSegments } from "./listRules";

/** Text with every search word wrapped in a highlight mark; plain text, never markup. */
export function NoteListHighlight({ text, words }: { text: string; words: readonly string[] }) {
  if (words.length === 0) return <>{text}</>;
  return (
    <>
      {highlightSegments(text, words).map((s, i) => (
        <Fragment key={i}>{s.match ? <mark className="rounded-sm bg-primary/40 text-inherit">{s.text}</mark> : s.text}</Fragment>
      ))}
    </>
  );
}
