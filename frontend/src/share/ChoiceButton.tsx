import type { CSSProperties, ReactNode } from "react";

interface ChoiceButtonProps {
  active: boolean;
  label: string;
  onClick(): void;
  children?: ReactNode;
  className?: string;
  style?: CSSProperties;
  testId?: string;
}

/** One choice of a group; the active one is ringed in orange. */
export function ChoiceButton({ active, label, onClick, children, className = "", style, testId }: ChoiceButtonProps) {
  return (
    <button
      type="button"
      title={label}
      aria-label={label}
      aria-pressed={active}
      data-testid={testId}
      onClick={onClick}
      style={style}
      className={
        "rounded-lg border text-xs transition-colors focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-orange-400 " +
        (active ? "border-orange-500 bg-orange-500/15 text-orange-300 ring-1 ring-orange-500" : "border-white/15 hover:border-white/40") +
        ` ${className}`
      }
    >
      {children}
    </button>
  );
}

export function Group({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="flex flex-col gap-2">
      <h3 className="text-xs font-semibold tracking-wide text-foreground/60 uppercase">{title}</h3>
      {children}
    </section>
  );
}
