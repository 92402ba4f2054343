import { toast } from "sonner";
import { App } from "../services/host";
import { dispatchUiEvent } from "./uiEvents";

/**
 * Locks the app until its password is given. The host closes the data at
 * once and says "app-locked", on which the page starts again at the lock
 * screen. Without a lock set, the lock's settings open instead.
 */
export async function lockNow(): Promise<void> {
  const hasLock = await App.HasAppLock().catch(() => false);
  if (!hasLock) {
    toast("Set an app lock password first");
    dispatchUiEvent("corvella:open-lock-settings");
    return;
  }
  // A refusal means the app is locked already.
  await App.LockNow().catch(() => {});
}
