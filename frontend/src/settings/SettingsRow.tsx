import type { LucideIcon } from "lucide-react";
import type { ReactNode } from "react";

interface Props {
  Icon: LucideIcon;
  title: string;
  subtitle: string;
  /** What sits at the row's end: a chevron, a switch, a button label. */
  mark: ReactNode;
  onClick(): void;
  testId: string;
  pressed?: boolean | undefined;
  role?: "switch" | undefined;
  disabled?: boolean | undefined;
}

export function SettingsRow({ Icon, title, subtitle, mark, onClick, testId, pressed, role, disabled }: Props) {
  return (
    <button
      type="button"
      data-testid={testId}
      role={role}
      aria-checked={role === "switch" ? pressed : undefined}
      disabled={disabled}
      onClick={onClick}
      className="flex w-full items-center gap-4 px-4 py-3 text-left transition-colors hover:bg-white/5 focus-visible:bg-white/5 focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-inset focus-visible:ring-primary disabled:cursor-wait"
    >
      <span className="flex size-9 shrink-0 items-center justify-center rounded-lg bg-white/5 text-primary">
        <Icon className="size-[18px]" aria-hidden />
      </span>
      <span className="min-w-0 flex-1">
        <span className="block text-sm font-medium text-foreground">{title}</span>
        <span className="block truncate text-xs text-foreground/50" data-testid={`${testId}-subtitle`}>
          {subtitle}
        </span>
      </span>
      {mark}
    </button>
  );
}

export function SettingsGroup({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section aria-label={title}>
      <h2 className="mb-2 px-1 text-xs font-semibold tracking-wide text-foreground/60 uppercase">{title}</h2>
      <div className="divide-y divide-white/5 overflow-hidden rounded-xl border border-white/10 bg-sidebar">{children}</div>
    </section>
  );
}

export function Switch({ on }: { on: boolean }) {
  return (
    <span aria-hidden className={`relative h-5 w-9 shrink-0 rounded-full transition-colors ${on ? "bg-primary" : "bg-white/15"}`}>
      <span className={`absolute top-0.5 size-4 rounded-full bg-white shadow transition-all ${on ? "left-[18px]" : "left-0.5"}`} />
    </span>
  );
}
