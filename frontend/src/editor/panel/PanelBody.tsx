import type { RefObject } from "react";
import { toast } from "sonner";
import { TagField } from "../../tags";
import type { EditorHandle, NoteSummary } from "../types";
import { CompactMenu } from "./CompactMenu";
import type { DraftSnapshot, NoteDraftStore } from "./draftStore";
import { EditorArea } from "./EditorArea";
import { PanelLevel } from "./EscapeLayer";
import { ProtectShareTools, shareNote } from "./ProtectShareTools";
import { FindBar } from "./FindBar";
import { RemoteImagesBar } from "../remote";
import { TextureLayer } from "../../textures";
import { StatusBar } from "./StatusBar";
import { TitleField } from "./TitleField";
import { ToolsColumn } from "./ToolsColumn";
import { usePanel, type PanelHost } from "./usePanel";

interface PanelBodyProps extends PanelHost {
  store: NoteDraftStore;
  draft: DraftSnapshot;
  editor: RefObject<EditorHandle | null>;
  inDialog: boolean;
  isSplitView: boolean;
  notes: readonly NoteSummary[];
  /** Every tag in use, which the tag field completes from. */
  tagsInUse: readonly string[];
  onRequestLinkMode(selectedText: string): void;
}

export function PanelBody({ store, draft, editor, inDialog, isSplitView, notes, tagsInUse, onRequestLinkMode, ...host }: PanelBodyProps) {
  const { fields, generation } = draft;
  const panel = usePanel(store, draft, editor, host);
  const { find, voice, tools } = panel;
  return (
    <PanelLevel value={inDialog ? "dialog" : "dashboard"}>
      <div
        data-testid="note-editor-panel"
        onKeyDown={panel.onKeyDown}
        onPointerDownCapture={panel.touch}
        onKeyDownCapture={panel.touch}
        className="relative isolate flex h-full w-full min-w-0 flex-col bg-sidebar text-foreground"
      >
        <TextureLayer />
        <div className="relative flex min-h-0 flex-1">
          <div className="flex min-w-0 flex-1 flex-col gap-2 px-6 pt-5 pb-2">
            <div className="flex items-start gap-2">
              <TitleField
                key={generation}
                initialTitle={fields.title}
                empty={fields.title === ""}
                invalid={draft.titleError !== null}
                spellCheck={panel.spellCheck}
                onChange={(title) => store.edit({ title })}
                onBlur={() => store.validate()}
                onEnter={() => editor.current?.focus()}
              />
              <CompactMenu
                pinned={fields.pinned}
                canCopyLink={panel.canCopyLink}
                onClose={store.close}
                onOpenFind={find.openBar}
                onCopyLink={panel.copyLink}
                onTogglePin={tools.togglePin}
                onShare={() => shareNote(fields.content)}
              />
            </div>
            <TagField tags={fields.tags} inUse={tagsInUse} onChange={(tags) => store.edit({ tags })} onRefused={(message) => toast.error(message)} />
            {find.open && <FindBar find={find} />}
            <RemoteImagesBar content={fields.content} frame={panel.frame} />
            <EditorArea
              key={`${generation}-${panel.blockMode}`}
              blockMode={panel.blockMode}
              initialContent={fields.content}
              latestContent={() => store.getSnapshot().fields.content}
              onChange={(content) => store.edit({ content })}
              onEdit={store.markEdited}
              error={draft.contentError}
              notes={notes}
              searchText={find.open ? find.text : undefined}
              spellCheck={panel.spellCheck}
              onSave={store.saveNow}
              onRequestLinkMode={onRequestLinkMode}
              editorRef={editor}
              frameRef={panel.frame}
            />
          </div>
          <ToolsColumn
            pinned={fields.pinned}
            more={panel.more}
            noteId={draft.savedId}
            onClose={store.close}
            onTogglePin={tools.togglePin}
            onOpenFind={find.openBar}
            onToggleMore={panel.toggleMore}
            spellCheck={panel.spellCheck}
            blockMode={panel.blockMode}
            canCopyLink={panel.canCopyLink}
            showSplitView={!isSplitView}
            statsOpen={panel.statsOpen}
            content={fields.content}
            onToggleSpellcheck={panel.toggleSpellcheck}
            onToggleBlockMode={panel.toggleBlockMode}
            onResetCheckboxes={tools.resetCheckboxes}
            onCycleCheckboxShape={tools.cycleCheckboxShape}
            onCopyLink={panel.copyLink}
            onSplitView={tools.splitView}
            onToggleStats={panel.toggleStats}
          >
            <ProtectShareTools store={store} isProtected={fields.is_protected} content={fields.content} />
          </ToolsColumn>
        </div>
        <StatusBar dirty={draft.dirty} recording={voice.recording} voiceLang={voice.lang} onVoiceLang={voice.setLang} onToggleVoice={voice.toggle} />
      </div>
    </PanelLevel>
  );
}
