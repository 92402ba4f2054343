import type { Ref } from "react";
import { sanitizeMarkup } from "../services/markup";
import { backgroundStyle } from "./cardBackground";
import { cardDateText, cardSize, type CardDesign } from "./cardDesign";

interface NoteCardPreviewProps {
  design: CardDesign;
  /** The card element, for rendering to a bitmap. */
  ref?: Ref<HTMLDivElement> | undefined;
}

export function NoteCardPreview({ design, ref }: NoteCardPreviewProps) {
  const { typography: type, cardStyle } = design;
  const { width, height } = cardSize(cardStyle.aspectRatio);
  const corner = { bottom: cardStyle.padding / 2, right: cardStyle.padding / 2 };
  return (
    <div
      ref={ref}
      data-testid="share-card"
      className="relative shrink-0 overflow-hidden"
      style={{ width, height, padding: cardStyle.padding, borderRadius: cardStyle.borderRadius, ...backgroundStyle(design.background) }}
    >
      <div
        data-testid="share-card-text"
        className="note-content h-full overflow-y-auto [scrollbar-width:none] [&::-webkit-scrollbar]:hidden"
        style={{ fontFamily: `"${type.fontFamily}"`, fontSize: type.fontSize, fontWeight: type.fontWeight, color: type.color, textAlign: type.align, lineHeight: type.lineHeight }}
      >
        {design.noteText ? (
          <div dangerouslySetInnerHTML={{ __html: sanitizeMarkup(design.noteText) }} />
        ) : (
          <p className="opacity-60">Your note text will appear here...</p>
        )}
      </div>
      {cardStyle.showLogo && (
        <span className="absolute text-xs font-bold tracking-[0.3em] uppercase opacity-50" style={{ ...corner, color: type.color }}>
          Corvella
        </span>
      )}
      {cardStyle.showDate && (
        <span data-testid="share-card-date" className="absolute text-xs opacity-40" style={{ top: corner.bottom, left: corner.right, color: type.color }}>
          {cardDateText(new Date())}
        </span>
      )}
    </div>
  );
}
