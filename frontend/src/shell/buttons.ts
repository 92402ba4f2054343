// The two button looks every dialog uses.
const base =
  "inline-flex h-9 items-center justify-center gap-2 rounded-lg px-4 text-sm font-medium transition-colors " +
  "focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary focus-visible:ring-offset-2 " +
  "focus-visible:ring-offset-sidebar disabled:cursor-not-allowed disabled:opacity-40";

export const primaryButton = `${base} bg-primary text-primary-foreground hover:brightness-110`;
export const secondaryButton = `${base} bg-white/10 text-foreground hover:bg-white/15`;
export const dangerButton = `${base} bg-red-500/15 text-red-400 hover:bg-red-500/25`;

export const textField =
  "h-10 w-full rounded-lg border bg-black/30 px-3 text-sm text-foreground placeholder:text-white/40 " +
  "border-white/15 focus:outline-none focus:ring-2 focus:ring-primary/70 aria-[invalid=true]:border-red-500 " +
  "aria-[invalid=true]:ring-red-500/60";
