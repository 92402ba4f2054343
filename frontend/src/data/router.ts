// The UI is one page; its paths are only history entries. Screens navigate by
// pushing entries and re-read the location when a popstate arrives, including
// the one dispatched here after every push or replace.

export const HOME_PATH = "/dashboard";

type Where = Pick<Location, "pathname" | "search">;

const currentLocation = (): Where | undefined =>
  typeof window === "undefined" ? undefined : window.location;

/** The page's own entry points both mean the dashboard. */
export function pathOf(where: Where | undefined): string {
  const path = where?.pathname;
  if (path === undefined || path === "/" || path === "/index.html") return HOME_PATH;
  return path;
}

export function queryOf(where: Where | undefined): URLSearchParams {
  return new URLSearchParams(where?.search ?? "");
}

export const currentPath = (): string => pathOf(currentLocation());
export const currentQuery = (): URLSearchParams => queryOf(currentLocation());

/** Listens for location changes; returns the function that stops listening. */
export function subscribeLocation(listener: () => void): () => void {
  window.addEventListener("popstate", listener);
  return () => window.removeEventListener("popstate", listener);
}

/**
 * Where a navigation lands. The window's page lives on a local scheme, where
 * the web view lets history entries change only the query of the page's own
 * path: the dashboard's other names ("/", "/index.html") therefore keep the
 * path the page was opened at.
 */
export function targetOf(url: string, current: URL): URL {
  const target = new URL(url, current);
  const sameHome = pathOf(target) === HOME_PATH && pathOf(current) === HOME_PATH;
  if (sameHome && target.origin === current.origin) target.pathname = current.pathname;
  return target;
}

function navigate(url: string, how: "pushState" | "replaceState"): void {
  if (typeof window === "undefined") return;
  const target = targetOf(url, new URL(window.location.href));
  try {
    window.history[how]({}, "", target);
  } catch (thrown) {
    console.error("Navigation refused:", thrown);
    return;
  }
  window.dispatchEvent(new PopStateEvent("popstate", { state: {} }));
}

export const router = {
  push: (url: string) => navigate(url, "pushState"),
  replace: (url: string) => navigate(url, "replaceState"),
  back: () => window.history.back(),
  forward: () => window.history.forward(),
  refresh: () => {},
  prefetch: (_url?: string) => {},
} as const;
