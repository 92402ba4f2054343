// The deletion-protection switch and the share designer's entry, among the panel's further tools.
import { Image, Lock, LockOpen } from "lucide-react";
import { hashProtectionPassword, promptPassword } from "../../protection";
import { confirmAction, dispatchUiEvent } from "../../shell";
import type { NoteDraftStore } from "./draftStore";
import { ToolButton } from "./ToolButton";

export async function switchProtection(store: NoteDraftStore): Promise<void> {
  if (store.getSnapshot().fields.is_protected) {
    if (await confirmAction("Remove deletion protection?", { title: "Protected Note", confirmLabel: "Remove" })) store.setProtection(false, "");
    return;
  }
  const answer = await promptPassword("Enter a password to protect this note from deletion:", { title: "Protect Note", confirmLabel: "Protect" });
  if (!answer) return;
  store.setProtection(true, await hashProtectionPassword(answer));
}

/** The share designer with the note's content. */
export const shareNote = (content: string): void => dispatchUiEvent("corvella:open-share", { content });

export function ProtectShareTools({ store, isProtected, content }: { store: NoteDraftStore; isProtected: boolean; content: string }) {
  return (
    <>
      <ToolButton
        icon={isProtected ? Lock : LockOpen}
        label={isProtected ? "Protected (Click to unlock)" : "Protect from deletion"}
        onClick={() => void switchProtection(store)}
        active={isProtected}
        testId="note-protect"
      />
      <ToolButton icon={Image} label="Share as Image" onClick={() => shareNote(content)} testId="note-share" />
    </>
  );
}
