export { Onboarding } from "./Onboarding";
export { CHOOSER_SEEN_KEY, TOUR_SEEN_KEY } from "./flags";
export { presetThemes, type PresetTheme } from "./presets";
