import { hostEventNames, onHostEvent, type HostEventName } from "../services/host";

export const windowEventPrefix = "corvella:host:";

/**
 * Subscribes to every host event, re-dispatches each on the window as
 * "corvella:host:<name>" with the payload as detail, and reports it to onEvent.
 * Returns one function that drops all the subscriptions.
 */
export function relayHostEvents(onEvent: (name: HostEventName, payload: unknown) => void): () => void {
  const stops = hostEventNames.map((name) =>
    onHostEvent(name, (payload) => {
      onEvent(name, payload);
      window.dispatchEvent(new CustomEvent(windowEventPrefix + name, { detail: payload }));
    }),
  );
  return () => stops.forEach((stop) => stop());
}
