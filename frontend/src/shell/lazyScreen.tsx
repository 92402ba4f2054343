import { useEffect, useRef, useSyncExternalStore, type ComponentType } from "react";
import { whenIdle } from "../services/idle";
import { dispatchUiEvent, onUiEvent, type UiEventName, type UiEvents } from "./uiEvents";

/** A screen whose code stays out of the first bundle; `preload` fetches it ahead of need. */
export type LazyScreen<P extends object> = ComponentType<P> & { preload(): Promise<void> };

export interface LazyScreenOptions<P> {
  /** Events that open the screen: one that arrives before the code does is handed on once it is mounted. */
  opensOn?: readonly UiEventName[];
  /** Whether these props need the screen now rather than after the first frame. */
  neededWhen?: (props: P) => boolean;
  /** Whether the first screen will show it: then its code is fetched at once, beside the start-up calls. */
  loadAtStart?: () => boolean;
}

type Queued = [UiEventName, unknown];

/**
 * Draws nothing until the code has arrived, then the screen itself, so nothing
 * half-loaded ever shows. Once loaded it mounts at once, as a static import would.
 */
export function lazyScreen<P extends object>(load: () => Promise<ComponentType<P>>, options: LazyScreenOptions<P> = {}): LazyScreen<P> {
  const { opensOn = [], neededWhen = () => false } = options;
  let loaded: ComponentType<P> | null = null;
  let loading: Promise<void> | null = null;
  const listeners = new Set<() => void>();

  const preload = (): Promise<void> =>
    (loading ??= load().then(
      (component) => {
        loaded = component;
        for (const notify of [...listeners]) notify();
      },
      (error: unknown) => {
        // A later need tries again.
        loading = null;
        console.error("A screen's code could not be loaded:", error);
      },
    ));
  if (options.loadAtStart?.()) void preload();
  const subscribe = (notify: () => void) => {
    listeners.add(notify);
    return () => listeners.delete(notify);
  };

  function Lazy(props: P) {
    const Screen = useSyncExternalStore(subscribe, () => loaded);
    const queued = useRef<Queued[]>([]);
    const needed = neededWhen(props);

    useEffect(() => {
      if (Screen) return;
      if (needed) void preload();
      const stops = opensOn.map((name) =>
        onUiEvent(name, (detail) => {
          queued.current.push([name, detail]);
          void preload();
        }),
      );
      return () => stops.forEach((stop) => stop());
    }, [Screen, needed]);

    // Runs after the screen's own effects, so its listeners are there to hear these.
    useEffect(() => {
      if (!Screen) return;
      const pending = queued.current.splice(0);
      for (const [name, detail] of pending) redispatch(name, detail);
    }, [Screen]);

    return Screen ? <Screen {...props} /> : null;
  }
  return Object.assign(Lazy, { preload });
}

function redispatch(name: UiEventName, detail: unknown): void {
  (dispatchUiEvent as (name: UiEventName, detail?: UiEvents[UiEventName]) => void)(name, detail as UiEvents[UiEventName]);
}

/** Runs `work` once the browser has painted the frame being drawn now and has time to spare. */
export function afterFirstFrame(work: () => void): () => void {
  let cancelled = false;
  let cancelIdle = () => {};
  const frame = requestAnimationFrame(() =>
    setTimeout(() => {
      if (!cancelled) cancelIdle = whenIdle(work);
    }, 0),
  );
  return () => {
    cancelled = true;
    cancelAnimationFrame(frame);
    cancelIdle();
  };
}
