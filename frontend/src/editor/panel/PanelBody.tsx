import { useState, type RefObject } from "react";
import type { NoteRow } from "../../data";
import type { EditorHandle } from "../types";
import { CompactMenu } from "./CompactMenu";
import type { DraftSnapshot, NoteDraftStore } from "./draftStore";
import { EditorArea } from "./EditorArea";
import { FindBar } from "./FindBar";
import type { PendingLink } from "./pendingLink";
import { StatusBar } from "./StatusBar";
import { TitleField } from "./TitleField";
import { ToolsColumn } from "./ToolsColumn";
import { useCaretToEnd, usePendingLink, useSpellcheck } from "./usePanelEffects";
import { copyNoteLink, hasBlockData, usePanelTools } from "./usePanelTools";
import { useFindInNote } from "./useFindInNote";
import { useVoiceInput } from "./useVoiceInput";

interface PanelBodyProps {
  store: NoteDraftStore;
  draft: DraftSnapshot;
  editor: RefObject<EditorHandle | null>;
  inDialog: boolean;
  onToggleSplitView(): void;
  isSplitView: boolean;
  isActive: boolean;
  notes: readonly NoteRow[];
  onRequestLinkMode(selectedText: string): void;
  pendingLink: PendingLink | null;
  onLinkInserted(): void;
}

export function PanelBody({ store, draft, editor, inDialog, ...host }: PanelBodyProps) {
  const { fields, generation } = draft;
  const [blockFor, setBlockFor] = useState({ generation, on: hasBlockData(fields.content) });
  // Another note chooses its editor afresh.
  const blockMode = blockFor.generation === generation ? blockFor.on : hasBlockData(fields.content);
  const [more, setMore] = useState(false);
  const [statsOpen, setStatsOpen] = useState(false);
  const [spellCheck, toggleSpellcheck] = useSpellcheck();
  const find = useFindInNote(fields.content, editor);
  const voice = useVoiceInput(editor);
  const tools = usePanelTools(store, editor, host.onToggleSplitView);
  usePendingLink(host.pendingLink, editor, host.onLinkInserted);
  useCaretToEnd(generation, host.isActive && !find.open, editor);

  const onKeyDown = (event: React.KeyboardEvent) => {
    if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
    const key = event.key.toLowerCase();
    if (key === "s" || key === "enter") store.saveNow();
    else if (key === "f") find.openBar();
    else return;
    event.preventDefault();
  };
  const savedId = draft.savedId;
  const copyLink = () => savedId && void copyNoteLink(savedId);

  return (
    <div data-testid="note-editor-panel" onKeyDown={onKeyDown} className="flex h-full w-full min-w-0 flex-col bg-sidebar text-foreground">
      <div className="flex min-h-0 flex-1">
        <div className="flex min-w-0 flex-1 flex-col gap-2 px-6 pt-5 pb-2">
          <div className="flex items-start gap-2">
            <TitleField
              key={generation}
              initialTitle={fields.title}
              empty={fields.title === ""}
              invalid={draft.titleError !== null}
              spellCheck={spellCheck}
              onChange={(title) => store.edit({ title })}
              onBlur={() => store.validate()}
              onEnter={() => editor.current?.focus()}
            />
            <CompactMenu pinned={fields.pinned} canCopyLink={savedId !== null} onClose={store.close} onOpenFind={find.openBar} onCopyLink={copyLink} onTogglePin={tools.togglePin} />
          </div>
          {find.open && <FindBar find={find} inDialog={inDialog} />}
          <EditorArea
            key={`${generation}-${blockMode}`}
            blockMode={blockMode}
            initialContent={fields.content}
            onChange={(content) => store.edit({ content })}
            error={draft.contentError}
            notes={host.notes}
            searchText={find.open ? find.text : undefined}
            spellCheck={spellCheck}
            onSave={store.saveNow}
            onRequestLinkMode={host.onRequestLinkMode}
            editorRef={editor}
          />
        </div>
        <ToolsColumn
          pinned={fields.pinned}
          more={more}
          onClose={store.close}
          onTogglePin={tools.togglePin}
          onOpenFind={find.openBar}
          onToggleMore={() => setMore(!more)}
          spellCheck={spellCheck}
          blockMode={blockMode}
          canCopyLink={savedId !== null}
          showSplitView={!host.isSplitView}
          statsOpen={statsOpen}
          content={fields.content}
          onToggleSpellcheck={toggleSpellcheck}
          onToggleBlockMode={() => setBlockFor({ generation, on: !blockMode })}
          onResetCheckboxes={tools.resetCheckboxes}
          onCycleCheckboxShape={tools.cycleCheckboxShape}
          onCopyLink={copyLink}
          onSplitView={tools.splitView}
          onToggleStats={() => setStatsOpen(!statsOpen)}
        />
      </div>
      <StatusBar dirty={draft.dirty} recording={voice.recording} voiceLang={voice.lang} onVoiceLang={voice.setLang} onToggleVoice={voice.toggle} />
    </div>
  );
}
