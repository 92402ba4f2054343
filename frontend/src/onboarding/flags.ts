// Whether each first-run guide has been seen: the chooser only locally, the tour also in the profile.
import { dataClient, LOCAL_USER_ID } from "../data";
import { readText, writeText } from "../services/storage";

export const CHOOSER_SEEN_KEY = "hasSeenThemeOnboarding";
export const TOUR_SEEN_KEY = "hasSeenOnboarding";

/** Any stored value counts, "false" included. */
export const chooserSeen = (): boolean => readText(CHOOSER_SEEN_KEY) !== null;
export const markChooserSeen = (): void => void writeText(CHOOSER_SEEN_KEY, "true");

/** Only the exact text "true" counts. */
export const tourSeenLocally = (): boolean => readText(TOUR_SEEN_KEY) === "true";

const pause = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/**
 * The profile's flag: true or false once a row is read, null when three
 * attempts a second apart all failed or found no row.
 */
export async function readProfileTourFlag(wait: (ms: number) => Promise<void> = pause): Promise<boolean | null> {
  for (let attempt = 1; attempt <= 3; attempt++) {
    const { data, error } = await dataClient.from("profiles").select("has_seen_onboarding").eq("id", LOCAL_USER_ID).maybeSingle();
    if (!error && data) return data.has_seen_onboarding === true;
    if (attempt < 3) await wait(1000);
  }
  return null;
}

/** Whether the tour should run; a profile that says it was seen restores the local flag. */
export async function shouldRunTour(wait?: (ms: number) => Promise<void>): Promise<boolean> {
  if (tourSeenLocally()) return false;
  if ((await readProfileTourFlag(wait)) === true) {
    writeText(TOUR_SEEN_KEY, "true");
    return false;
  }
  return true;
}

/** Local flag first, so a failed profile write still keeps the tour away. */
export async function markTourSeen(): Promise<void> {
  writeText(TOUR_SEEN_KEY, "true");
  const { error } = await dataClient.from("profiles").upsert({ id: LOCAL_USER_ID, has_seen_onboarding: true }, { onConflict: "id" });
  if (error) console.error("Could not store that the tour was seen:", error);
}
