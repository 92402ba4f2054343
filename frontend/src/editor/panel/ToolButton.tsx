import type { LucideIcon } from "lucide-react";

interface ToolButtonProps {
  icon: LucideIcon;
  /** Tooltip and accessible name. */
  label: string;
  onClick(): void;
  active?: boolean;
  testId?: string;
}

export function ToolButton({ icon: Icon, label, onClick, active = false, testId }: ToolButtonProps) {
  return (
    <button
      type="button"
      title={label}
      aria-label={label}
      aria-pressed={active || undefined}
      data-testid={testId}
      onClick={onClick}
      className={
        "flex h-9 w-9 items-center justify-center rounded-lg transition-colors hover:bg-white/10 " +
        "focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary " +
        (active ? "bg-primary/20 text-primary" : "text-foreground/70 hover:text-foreground")
      }
    >
      <Icon size={18} aria-hidden />
    </button>
  );
}
