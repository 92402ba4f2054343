// The appearance settings live as JSON text in the local user's profile row.
import { dataClient } from "./client";
import { failureMessage } from "./envelope";
import { LOCAL_USER_ID } from "./localUser";

export async function saveThemeParams(theme: object): Promise<{ success: true } | { error: string }> {
  try {
    const { error } = await dataClient
      .from("profiles")
      .update({ theme_params: JSON.stringify(theme) })
      .eq("id", LOCAL_USER_ID);
    if (error) throw error;
    return { success: true };
  } catch (thrown) {
    console.error("Error updating theme:", thrown);
    return { error: failureMessage(thrown) };
  }
}

/** The column normally comes back as text; a value that is already an object is taken as it is. */
export async function loadThemeParams(): Promise<{ theme: unknown }> {
  try {
    const { data } = await dataClient.from("profiles").select("theme_params").eq("id", LOCAL_USER_ID).single();
    const stored: unknown = data?.theme_params;
    if (stored === null || stored === undefined || stored === "") return { theme: null };
    return { theme: typeof stored === "string" ? JSON.parse(stored) : stored };
  } catch (thrown) {
    console.error("Error fetching theme:", thrown);
    return { theme: null };
  }
}
