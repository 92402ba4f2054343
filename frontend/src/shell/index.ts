export { AppRoot } from "./AppRoot";
export { LoadingScreen } from "./LoadingScreen";
export { relayHostEvents, windowEventPrefix } from "./hostEventRelay";
