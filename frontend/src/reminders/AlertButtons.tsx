const SNOOZES = [
  { label: "+10 min", minutes: 10 },
  { label: "+1 hour", minutes: 60 },
  { label: "+2 hours", minutes: 120 },
  // A full day from now, not a fixed morning hour.
  { label: "Tomorrow", minutes: 1440 },
] as const;

const ring = "focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-orange-400 focus-visible:ring-offset-2 focus-visible:ring-offset-[#0d0f12]";
const pill = `h-10 rounded-full px-5 text-sm font-medium transition-colors ${ring}`;
const plain = `${pill} bg-white/10 text-white/90 hover:bg-white/15`;

interface AlertButtonsProps {
  customOpen: boolean;
  onDone: () => void;
  onSnooze: (minutes: number) => void;
  onToggleCustom: () => void;
  onDismiss: () => void;
}

export function AlertButtons({ customOpen, onDone, onSnooze, onToggleCustom, onDismiss }: AlertButtonsProps) {
  return (
    <div className="flex flex-wrap items-center justify-center gap-3">
      <button
        type="button"
        data-testid="reminder-alert-done"
        className={`${pill} bg-gradient-to-r from-orange-500 to-orange-400 px-8 font-semibold text-black shadow-lg shadow-orange-500/30 hover:brightness-110`}
        onClick={onDone}
      >
        Done
      </button>
      {SNOOZES.map(({ label, minutes }) => (
        <button key={label} type="button" className={plain} data-testid={`reminder-alert-snooze-${minutes}`} onClick={() => onSnooze(minutes)}>
          {label}
        </button>
      ))}
      <button
        type="button"
        aria-expanded={customOpen}
        data-testid="reminder-alert-custom"
        className={customOpen ? `${pill} bg-orange-500/20 text-orange-400 ring-1 ring-orange-500/60` : plain}
        onClick={onToggleCustom}
      >
        Custom...
      </button>
      <button type="button" data-testid="reminder-alert-dismiss" className={`${pill} text-white/60 hover:text-white/80`} onClick={onDismiss}>
        Dismiss
      </button>
    </div>
  );
}
