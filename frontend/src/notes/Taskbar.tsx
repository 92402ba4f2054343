import { Eye, EyeOff } from "lucide-react";
import { useEffect, useLayoutEffect, useRef, useState } from "react";
import { readText, writeText } from "../services/storage";

export interface DashboardView {
  id: string;
  label: string;
}

const AUTO_HIDE_KEY = "taskbar-auto-hide";
// The bar comes back when the pointer is this close to the window's bottom edge.
const REVEAL_DISTANCE_PX = 60;
/** Read by the dashboard's toaster: how far above the window's bottom its toasts start. */
export const TASKBAR_CLEARANCE = "--taskbar-clearance";
// The bar's distance from the bottom edge (bottom-4) and the gap left above it.
const BAR_BOTTOM_PX = 16;
const GAP_PX = 8;

/** While the bar shows, bottom-centre toasts stand above it instead of over its buttons. */
function useToastClearance(bar: React.RefObject<HTMLElement | null>, shown: boolean): void {
  useLayoutEffect(() => {
    if (!shown) return;
    const root = document.documentElement.style;
    root.setProperty(TASKBAR_CLEARANCE, `${(bar.current?.offsetHeight ?? 0) + BAR_BOTTOM_PX + GAP_PX}px`);
    return () => {
      root.removeProperty(TASKBAR_CLEARANCE);
    };
  }, [bar, shown]);
}

interface TaskbarProps {
  views: readonly DashboardView[];
  active: string;
  onChoose(id: string): void;
}

/** The floating bar at the bottom centre: one tab per full-window view, and the auto-hide switch. */
export function Taskbar({ views, active, onChoose }: TaskbarProps) {
  const [autoHide, setAutoHide] = useState(() => readText(AUTO_HIDE_KEY) === "true");
  const [near, setNear] = useState(false);
  const [hovered, setHovered] = useState(false);

  useEffect(() => {
    if (!autoHide) return;
    const onMove = (event: PointerEvent) => setNear(window.innerHeight - event.clientY <= REVEAL_DISTANCE_PX);
    window.addEventListener("pointermove", onMove);
    return () => window.removeEventListener("pointermove", onMove);
  }, [autoHide]);

  const hidden = autoHide && !near && !hovered;
  const bar = useRef<HTMLElement>(null);
  useToastClearance(bar, !hidden);
  const toggle = () => {
    writeText(AUTO_HIDE_KEY, String(!autoHide));
    setAutoHide(!autoHide);
  };

  return (
    <nav
      ref={bar}
      aria-label="Views"
      data-testid="taskbar"
      data-corvella-taskbar
      data-hidden={hidden}
      onPointerEnter={() => setHovered(true)}
      onPointerLeave={() => setHovered(false)}
      onFocus={() => setHovered(true)}
      onBlur={() => setHovered(false)}
      className={`fixed bottom-4 left-1/2 z-30 flex -translate-x-1/2 items-center gap-1 rounded-full border border-white/10 bg-sidebar p-1 shadow-2xl transition-all duration-300 ${hidden ? "pointer-events-none translate-y-20 opacity-0" : ""}`}
    >
      {views.map((view) => (
        <button
          key={view.id}
          type="button"
          aria-current={view.id === active ? "page" : undefined}
          className={`rounded-full px-4 py-1.5 text-sm font-medium transition-colors focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary ${view.id === active ? "bg-primary text-primary-foreground" : "text-foreground/70 hover:bg-white/10 hover:text-foreground"}`}
          onClick={() => onChoose(view.id)}
        >
          {view.label}
        </button>
      ))}
      <button
        type="button"
        title={autoHide ? "Taskbar: Auto-hide ON" : "Taskbar: Auto-hide OFF"}
        aria-label={autoHide ? "Taskbar: Auto-hide ON" : "Taskbar: Auto-hide OFF"}
        aria-pressed={autoHide}
        className="ml-1 rounded-full p-2 text-foreground/60 hover:bg-white/10 hover:text-foreground focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary"
        onClick={toggle}
      >
        {autoHide ? <EyeOff className="size-4" /> : <Eye className="size-4" />}
      </button>
    </nav>
  );
}
