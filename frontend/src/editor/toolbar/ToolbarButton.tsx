import type { ReactNode } from "react";

interface ToolbarButtonProps {
  testId: string;
  tooltip: string;
  active?: boolean;
  expanded?: boolean | undefined;
  onPress(): void;
  children: ReactNode;
}

export const keepSelection = (event: React.MouseEvent) => event.preventDefault();

/** A toolbar button that never takes the editor's selection away. */
export function ToolbarButton({ testId, tooltip, active = false, expanded, onPress, children }: ToolbarButtonProps) {
  return (
    <button
      type="button"
      data-toolbar-button
      data-testid={testId}
      title={tooltip}
      aria-label={tooltip}
      aria-pressed={expanded === undefined ? active : undefined}
      aria-expanded={expanded}
      onMouseDown={keepSelection}
      onClick={onPress}
      className={
        "flex h-8 w-8 shrink-0 items-center justify-center rounded-md text-foreground/80 transition-colors hover:bg-white/10 " +
        "focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary " +
        (active || expanded ? "bg-primary/25 text-primary" : "")
      }
    >
      {children}
    </button>
  );
}
