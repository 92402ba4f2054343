// A plain editable area in place of the rich-text editor, for tests that open
// notes in the editor panel: the editor itself is other tests' work.
import { useImperativeHandle, useRef } from "react";
import type { EditorProps } from "../editor";
import { sanitizeMarkup } from "../services/markup";

export function FakeEditor({ initialContent, onChange, ref }: EditorProps) {
  const area = useRef<HTMLDivElement>(null);
  useImperativeHandle(ref, () => ({
    focus: () => area.current?.focus(),
    focusEnd: () => {},
    insertNoteLink: () => {},
    getEditorEl: () => area.current,
    findAndSelect: () => {},
    uncheckAllCheckboxes: () => false,
    setAllCheckboxesStyle: () => true,
  }));
  return (
    <div
      ref={area}
      data-testid="fake-editor"
      contentEditable
      suppressContentEditableWarning
      dangerouslySetInnerHTML={{ __html: sanitizeMarkup(initialContent) }}
      onInput={(event) => onChange(event.currentTarget.innerHTML)}
    />
  );
}
