import { Download, Loader2, Share2, X } from "lucide-react";
import { useRef, useState } from "react";
import { Modal, primaryButton, secondaryButton, useUiEvent } from "../shell";
import { BackgroundGroup } from "./BackgroundGroup";
import { CardStyleGroup } from "./CardStyleGroup";
import { useCardDesign } from "./designState";
import { FormatThemeGroups } from "./FormatThemeGroups";
import { NoteCardPreview } from "./NoteCardPreview";
import { TypographyGroup } from "./TypographyGroup";
import { useCardExport } from "./useCardExport";

const EMPTY_NOTE_TEXT = "Write something beautiful...";

/** The share designer, opened by the editor panel's "Share as Image" tool. */
export function ShareDialog() {
  const [opened, setOpened] = useState<{ text: string; at: number } | null>(null);
  useUiEvent("corvella:open-share", ({ content }) => setOpened({ text: content || EMPTY_NOTE_TEXT, at: Date.now() }));
  if (!opened) return null;
  return <Designer key={opened.at} noteText={opened.text} onClose={() => setOpened(null)} />;
}

function Designer({ noteText, onClose }: { noteText: string; onClose(): void }) {
  const [design, update] = useCardDesign(noteText);
  const card = useRef<HTMLDivElement>(null);
  const exporter = useCardExport(card);
  const controls = { design, update };
  return (
    <Modal label="Share Note as Image" testId="share-dialog" onClose={onClose} className="flex h-[88vh] w-[1100px] max-w-[96vw] flex-col">
      <div className="mb-4 flex items-start justify-between gap-3">
        <div>
          <h2 className="text-base font-semibold">Share Note as Image</h2>
          <p className="text-sm text-foreground/60">Customize how your note will look and export it as an image.</p>
        </div>
        <button type="button" aria-label="Close" data-testid="share-close" onClick={onClose} className="rounded-md p-1 text-foreground/60 hover:bg-white/10 hover:text-foreground focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary">
          <X size={18} aria-hidden />
        </button>
      </div>
      <div className="flex min-h-0 flex-1 gap-4">
        <div data-testid="share-stage" className="flex min-w-0 flex-1 overflow-auto rounded-lg bg-black p-4">
          {/* Centred with auto margins, so a card larger than the stage scrolls instead of being cut. */}
          <div className="m-auto">
            <NoteCardPreview design={design} ref={card} />
          </div>
        </div>
        <div className="flex w-72 shrink-0 flex-col gap-3">
          <div className="flex min-h-0 flex-1 flex-col gap-5 overflow-y-auto pr-1">
            <FormatThemeGroups {...controls} />
            <BackgroundGroup {...controls} />
            <TypographyGroup {...controls} />
            <CardStyleGroup {...controls} />
          </div>
          <div className="flex gap-2 border-t border-white/10 pt-3">
            <button type="button" data-testid="share-download" className={`${primaryButton} flex-1`} disabled={exporter.busy} onClick={() => void exporter.download()}>
              {exporter.busy ? <Loader2 size={16} className="animate-spin" aria-hidden /> : <Download size={16} aria-hidden />}
              Download PNG
            </button>
            <button type="button" data-testid="share-share" className={secondaryButton} disabled={exporter.busy} onClick={() => void exporter.share()}>
              <Share2 size={16} aria-hidden />
              Share
            </button>
          </div>
        </div>
      </div>
    </Modal>
  );
}
