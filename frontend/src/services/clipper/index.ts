import { toast } from "sonner";
import { copyText } from "../clipboard";
import { App } from "../host";

/** Copies the clipper's pairing token for the browser extension, and says whether it worked. */
export async function copyClipperToken(): Promise<void> {
  const token = await App.GetClipperToken();
  if (!token) return;
  if (await copyText(token)) toast.success("Clipper token copied - paste it in the extension");
  else toast.error("Could not copy the clipper token");
}
