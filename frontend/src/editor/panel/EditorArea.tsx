import type { Ref, RefObject } from "react";
import { BlockEditor } from "../blocks";
import { Editor } from "../rich";
import type { EditorHandle, NoteSummary } from "../types";

interface EditorAreaProps {
  blockMode: boolean;
  initialContent: string;
  /** The draft's content as the rich-text editor's area is placed. */
  latestContent(): string;
  onChange(content: string): void;
  onEdit(): void;
  error: string | null;
  notes: readonly NoteSummary[];
  searchText: string | undefined;
  spellCheck: boolean;
  onSave(): void;
  onRequestLinkMode(selectedText: string): void;
  editorRef: Ref<EditorHandle>;
  frameRef: RefObject<HTMLDivElement | null>;
}

/** The rich-text or block editor, framed in red with the message while the content is invalid. */
export function EditorArea({ blockMode, error, editorRef, frameRef, ...props }: EditorAreaProps) {
  return (
    <div className={`relative min-h-0 flex-1 rounded-lg border ${error ? "border-red-500" : "border-transparent"}`}>
      <div ref={frameRef} className="h-full overflow-y-auto">
      {blockMode ? (
        <BlockEditor initialContent={props.initialContent} onChange={props.onChange} notes={props.notes} />
      ) : (
        <Editor
          ref={editorRef}
          initialContent={props.initialContent}
          latestContent={props.latestContent}
          onChange={props.onChange}
          onEdit={props.onEdit}
          placeholder="Start typing..."
          searchText={props.searchText}
          onSave={props.onSave}
          onSubmit={props.onSave}
          notes={props.notes}
          onRequestLinkMode={props.onRequestLinkMode}
          spellCheck={props.spellCheck}
        />
      )}
      </div>
      {error && (
        <p role="alert" className="absolute right-2 bottom-2 rounded bg-red-500/15 px-2 py-1 text-xs text-red-400">
          {error}
        </p>
      )}
    </div>
  );
}
