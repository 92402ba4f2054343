import { ChevronDown, ChevronUp, Pin, PinOff, Search, X } from "lucide-react";
import { AddTaskTool } from "./AddTaskTool";
import { FontTool } from "./FontTool";
import { MoreTools, type MoreToolsProps } from "./MoreTools";
import { TextureTool } from "./TextureTool";
import { ToolButton } from "./ToolButton";

export interface ToolsColumnProps extends MoreToolsProps {
  pinned: boolean;
  more: boolean;
  /** The stored note's id; null while the note is new. */
  noteId: string | null;
  onClose(): void;
  onTogglePin(): void;
  onOpenFind(): void;
  onToggleMore(): void;
}

export function ToolsColumn({ pinned, more, noteId, onClose, onTogglePin, onOpenFind, onToggleMore, ...rest }: ToolsColumnProps) {
  return (
    <div role="toolbar" aria-orientation="vertical" aria-label="Note tools" className="hidden flex-col items-center gap-1 border-l border-white/10 p-2 sm:flex">
      <ToolButton icon={X} label="Close (Esc)" onClick={onClose} testId="note-close" />
      <ToolButton icon={pinned ? PinOff : Pin} label={pinned ? "Unpin note" : "Pin note"} onClick={onTogglePin} active={pinned} testId="note-pin" />
      <ToolButton icon={Search} label="Search in note (Cmd+F)" onClick={onOpenFind} />
      <AddTaskTool noteId={noteId} />
      <FontTool />
      <TextureTool />
      <ToolButton icon={more ? ChevronUp : ChevronDown} label={more ? "Show less" : "More tools"} onClick={onToggleMore} />
      {more && <MoreTools {...rest} />}
    </div>
  );
}
