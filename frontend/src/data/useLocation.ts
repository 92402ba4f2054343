// Screens re-render when the router shim moves or the user goes back and forward.
import { useMemo, useSyncExternalStore } from "react";
import { currentPath, queryOf, subscribeLocation } from "./router";

const currentSearch = () => (typeof window === "undefined" ? "" : window.location.search);

export const useLocationPath = (): string => useSyncExternalStore(subscribeLocation, currentPath, currentPath);

/** Parsed once per distinct query text, so the result is stable between renders. */
export function useLocationQuery(): URLSearchParams {
  const search = useSyncExternalStore(subscribeLocation, currentSearch, currentSearch);
  return useMemo(() => queryOf({ pathname: "", search }), [search]);
}
