import { X } from "lucide-react";
import { useEffect, useState, type FormEvent } from "react";
import { toast } from "sonner";
import { App } from "../services/host";
import { dangerButton, primaryButton } from "./buttons";
import { Modal } from "./Modal";
import { PasswordField } from "./PasswordField";

interface Props {
  open: boolean;
  onClose(): void;
}

type LockState = "unknown" | "set" | "none";

/** Sets, changes or removes the password asked for at every start. */
export function AppLockDialog({ open, onClose }: Props) {
  // Mounted afresh at every opening, so the fields start empty and the lock is asked again.
  return open ? <AppLockForm onClose={onClose} /> : null;
}

function AppLockForm({ onClose }: { onClose(): void }) {
  const [lock, setLock] = useState<LockState>("unknown");
  const [current, setCurrent] = useState("");
  const [next, setNext] = useState("");
  const [busy, setBusy] = useState(false);

  useEffect(() => {
    let live = true;
    App.HasAppLock().then(
      (has) => live && setLock(has ? "set" : "none"),
      () => live && setLock("none"),
    );
    return () => {
      live = false;
    };
  }, []);

  const submit = async (newPassword: string, success: string) => {
    setBusy(true);
    try {
      await App.SetAppLockPassword(current, newPassword);
      toast.success(success);
      onClose();
    } catch (error) {
      toast.error(error instanceof Error && error.message ? error.message : "Wrong current password");
    } finally {
      setBusy(false);
    }
  };

  const onSubmit = (event: FormEvent) => {
    event.preventDefault();
    if (!next || busy) return;
    void submit(next, lock === "set" ? "Password changed successfully" : "Password set successfully");
  };

  return (
    <Modal label="App lock" testId="app-lock-dialog" onClose={onClose}>
      <form onSubmit={onSubmit} className="flex flex-col gap-4">
        <div className="flex items-center justify-between">
          <h2 className="text-base font-semibold">App lock</h2>
          <button
            type="button"
            data-testid="app-lock-close"
            aria-label="Close"
            className="rounded-md p-1 text-white/60 hover:bg-white/10 hover:text-white focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary"
            onClick={onClose}
          >
            <X className="size-4" />
          </button>
        </div>
        <p className="text-sm text-white/70">
          Password is asked every time the app opens. This protects access on a shared computer.
        </p>
        {lock === "set" && (
          <PasswordField label="Current password" testId="app-lock-current" value={current} onChange={setCurrent} autoFocus autoComplete="current-password" />
        )}
        {lock !== "unknown" && (
          <PasswordField
            label={lock === "set" ? "New password" : "Password"}
            testId="app-lock-new"
            value={next}
            onChange={setNext}
            autoFocus={lock === "none"}
          />
        )}
        {lock !== "unknown" && (
          <div className="flex justify-end gap-2">
            <button type="submit" data-testid="app-lock-submit" className={primaryButton} disabled={!next || busy}>
              {lock === "set" ? "Change" : "Set password"}
            </button>
            {lock === "set" && (
              <button
                type="button"
                data-testid="app-lock-remove"
                className={dangerButton}
                disabled={busy}
                onClick={() => void submit("", "App lock removed")}
              >
                Remove
              </button>
            )}
          </div>
        )}
      </form>
    </Modal>
  );
}
