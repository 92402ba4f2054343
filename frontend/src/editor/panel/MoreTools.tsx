import type { ReactNode } from "react";
import { Blocks, ChartColumn, Columns2, Link, ListRestart, Shapes, SpellCheck, Type } from "lucide-react";
import { StatsPopup } from "./StatsPopup";
import { ToolButton } from "./ToolButton";

export interface MoreToolsProps {
  spellCheck: boolean;
  blockMode: boolean;
  canCopyLink: boolean;
  showSplitView: boolean;
  statsOpen: boolean;
  content: string;
  onToggleSpellcheck(): void;
  onToggleBlockMode(): void;
  onResetCheckboxes(): void;
  onCycleCheckboxShape(): void;
  onCopyLink(): void;
  onSplitView(): void;
  onToggleStats(): void;
  /** Further tools from other features, drawn last. */
  children?: ReactNode;
}

export function MoreTools(props: MoreToolsProps) {
  return (
    <>
      <ToolButton
        icon={SpellCheck}
        label={props.spellCheck ? "Spellcheck On" : "Spellcheck Off"}
        onClick={props.onToggleSpellcheck}
        active={props.spellCheck}
      />
      <ToolButton
        icon={props.blockMode ? Type : Blocks}
        label={props.blockMode ? "Switch to rich-text editor" : "Switch to block editor"}
        onClick={props.onToggleBlockMode}
      />
      {/* The checkbox commands belong to the rich-text editor. */}
      {!props.blockMode && <ToolButton icon={ListRestart} label="Reset all checkboxes" onClick={props.onResetCheckboxes} />}
      {!props.blockMode && <ToolButton icon={Shapes} label="Change checkbox shape" onClick={props.onCycleCheckboxShape} />}
      {props.canCopyLink && <ToolButton icon={Link} label="Copy Note Link" onClick={props.onCopyLink} testId="note-copy-link" />}
      {props.showSplitView && <ToolButton icon={Columns2} label="Split View" onClick={props.onSplitView} testId="note-split-view" />}
      <div className="relative">
        <ToolButton icon={ChartColumn} label="Word & sentence count" onClick={props.onToggleStats} active={props.statsOpen} />
        {props.statsOpen && <StatsPopup content={props.content} onClose={props.onToggleStats} />}
      </div>
      {props.children}
    </>
  );
}
