import { Bell } from "lucide-react";

/** The orange bell with its glow and pulsing ring. */
export function AlertBadge() {
  return (
    <div className="relative flex size-24 items-center justify-center" aria-hidden="true">
      <span className="absolute inset-0 animate-ping rounded-full bg-orange-500/30" />
      <span
        className="relative flex size-24 items-center justify-center rounded-full shadow-[0_0_48px_rgba(249,115,22,0.45)]"
        style={{ background: "linear-gradient(135deg, #f97316, #fb923c)" }}
      >
        <Bell className="size-11 text-white" strokeWidth={2} />
      </span>
    </div>
  );
}
