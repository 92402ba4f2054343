import { Copy, KeyRound, Lock, Printer, ShieldCheck, X } from "lucide-react";
import { useState, type FormEvent, type ReactNode } from "react";
import { toast } from "sonner";
import { App, type SyncStatus } from "../services/host";
import { copyText } from "../services/clipboard";
import { Modal, PasswordField, primaryButton, secondaryButton, textField } from "../shell";
import { MIN_PASSPHRASE_LENGTH, passphraseStrength, strengthText } from "./passphraseStrength";
import { printRecoveryCode } from "./printRecoveryCode";
import { SettingsRow } from "./SettingsRow";

const button = (label: string) => <span className="rounded-md bg-white/10 px-2.5 py-1 text-xs font-medium">{label}</span>;
const message = (thrown: unknown) => (thrown instanceof Error && thrown.message ? thrown.message : String(thrown));

/** The sync folder's encryption in Settings → Sync: turn it on, unlock it here, or change its passphrase. */
export function SyncEncryptionRows({ status, onStatus }: { status: SyncStatus; onStatus(next: SyncStatus): void }) {
  const [dialog, setDialog] = useState<"encrypt" | "change" | null>(null);
  const { encryption } = status;
  const close = () => setDialog(null);
  if (encryption.enabled && !encryption.unlocked) return <UnlockPanel onStatus={onStatus} />;
  const plain = encryption.plainMachines.map((m) => (m.thisMachine ? "this computer" : m.name || "another computer"));
  return (
    <>
      {encryption.enabled ? (
        <SettingsRow
          Icon={ShieldCheck}
          title="Encrypted"
          subtitle={plain.length > 0 ? `Files from before still in the clear: ${plain.join(", ")}` : "Only your computers can read the folder's files"}
          mark={button("Change passphrase")}
          onClick={() => setDialog("change")}
          testId="settings-sync-encryption"
        />
      ) : (
        <SettingsRow
          Icon={Lock}
          title="Encrypt this sync folder"
          subtitle="Then the cloud drive or share carries only what none but your computers can read"
          mark={button("Encrypt")}
          onClick={() => setDialog("encrypt")}
          testId="settings-sync-encrypt"
        />
      )}
      {dialog === "encrypt" && <EncryptDialog onClose={close} onStatus={onStatus} />}
      {dialog === "change" && <ChangePassphraseDialog onClose={close} onStatus={onStatus} />}
    </>
  );
}

function UnlockPanel({ onStatus }: { onStatus(next: SyncStatus): void }) {
  const [secret, setSecret] = useState("");
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (!secret || busy) return;
    setBusy(true);
    setError(null);
    try {
      onStatus(await App.UnlockSyncFolder(secret));
      setSecret("");
    } catch (thrown) {
      setError(message(thrown));
    } finally {
      setBusy(false);
    }
  };
  return (
    <form className="flex flex-col gap-2 px-4 py-3" onSubmit={(e) => void submit(e)} data-testid="settings-sync-unlock">
      <p className="flex items-center gap-2 text-sm font-medium">
        <KeyRound className="size-4 text-primary" aria-hidden />
        This sync folder is encrypted. Enter its passphrase to go on syncing.
      </p>
      <div className="flex gap-2">
        <input
          type="password"
          aria-label="Passphrase or recovery code"
          placeholder="Passphrase or recovery code"
          autoComplete="current-password"
          data-testid="settings-sync-unlock-input"
          className={textField}
          value={secret}
          aria-invalid={error !== null}
          onChange={(e) => setSecret(e.target.value)}
        />
        <button type="submit" className={primaryButton} disabled={!secret || busy} data-testid="settings-sync-unlock-submit">
          {busy ? "Opening..." : "Unlock"}
        </button>
      </div>
      {error && (
        <p role="alert" className="text-xs text-red-400" data-testid="settings-sync-unlock-error">
          {error}
        </p>
      )}
    </form>
  );
}

function DialogHeader({ title, onClose, testId }: { title: string; onClose(): void; testId: string }) {
  return (
    <div className="flex items-center justify-between">
      <h2 className="text-base font-semibold">{title}</h2>
      <button
        type="button"
        data-testid={`${testId}-close`}
        aria-label="Close"
        className="rounded-md p-1 text-white/60 hover:bg-white/10 hover:text-white focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary"
        onClick={onClose}
      >
        <X className="size-4" />
      </button>
    </div>
  );
}

/** A new passphrase typed twice, with its strength; answers whether the two can be sent. */
function NewPassphrase({ passphrase, repeated, onPassphrase, onRepeated, prefix, autoFocus }: {
  passphrase: string;
  repeated: string;
  onPassphrase(value: string): void;
  onRepeated(value: string): void;
  prefix: string;
  autoFocus: boolean;
}): ReactNode {
  const strength = passphraseStrength(passphrase);
  const differ = repeated !== "" && repeated !== passphrase;
  return (
    <>
      <PasswordField label="Passphrase" testId={`${prefix}-passphrase`} value={passphrase} onChange={onPassphrase} autoFocus={autoFocus} />
      <p className="-mt-2 text-xs text-white/60" data-testid={`${prefix}-strength`} aria-live="polite">
        {passphrase ? strengthText(strength) : `At least ${MIN_PASSPHRASE_LENGTH} characters; a few words are easy to remember and hard to guess`}
      </p>
      <PasswordField label="The passphrase again" testId={`${prefix}-repeat`} value={repeated} onChange={onRepeated} invalid={differ} />
      {differ && (
        <p className="-mt-2 text-xs text-red-400" data-testid={`${prefix}-mismatch`}>
          The two passphrases differ
        </p>
      )}
    </>
  );
}

const canSend = (passphrase: string, repeated: string) => passphraseStrength(passphrase) !== "too-short" && passphrase === repeated;

function EncryptDialog({ onClose, onStatus }: { onClose(): void; onStatus(next: SyncStatus): void }) {
  const [passphrase, setPassphrase] = useState("");
  const [repeated, setRepeated] = useState("");
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [code, setCode] = useState<string | null>(null);
  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (!canSend(passphrase, repeated) || busy) return;
    setBusy(true);
    setError(null);
    try {
      const answer = await App.EncryptSyncFolder(passphrase, repeated);
      setPassphrase("");
      setRepeated("");
      onStatus(answer.status);
      setCode(answer.recoveryCode);
    } catch (thrown) {
      setError(message(thrown));
    } finally {
      setBusy(false);
    }
  };
  if (code) return <RecoveryCodeDialog code={code} onClose={onClose} />;
  return (
    <Modal label="Encrypt this sync folder" testId="sync-encrypt-dialog" onClose={onClose} className="w-[440px]">
      <form onSubmit={(e) => void submit(e)} className="flex flex-col gap-4">
        <DialogHeader title="Encrypt this sync folder" onClose={onClose} testId="sync-encrypt" />
        <p className="text-sm text-white/70">
          Every computer that syncs through the folder asks for this passphrase once. Nobody can read the folder without it, and it cannot be
          recovered from the folder: you will get a recovery code to keep.
        </p>
        <NewPassphrase passphrase={passphrase} repeated={repeated} onPassphrase={setPassphrase} onRepeated={setRepeated} prefix="sync-encrypt" autoFocus />
        {error && (
          <p role="alert" className="text-sm text-red-400" data-testid="sync-encrypt-error">
            {error}
          </p>
        )}
        <div className="flex justify-end">
          <button type="submit" className={primaryButton} disabled={!canSend(passphrase, repeated) || busy} data-testid="sync-encrypt-submit">
            {busy ? "Encrypting..." : "Encrypt"}
          </button>
        </div>
      </form>
    </Modal>
  );
}

function RecoveryCodeDialog({ code, onClose }: { code: string; onClose(): void }) {
  const copy = async () => {
    if (await copyText(code)) toast.success("Recovery code copied");
    else toast.error("Could not copy the recovery code");
  };
  return (
    <Modal label="Your recovery code" testId="sync-recovery-dialog" onClose={onClose} className="w-[480px]">
      <div className="flex flex-col gap-4">
        <DialogHeader title="Your recovery code" onClose={onClose} testId="sync-recovery" />
        <p className="text-sm text-white/70">
          The folder is encrypted. This code opens it if the passphrase is forgotten, on any of your computers. It is shown only now: copy it or
          print it, and keep it where only you can find it.
        </p>
        <p className="rounded-lg bg-black/30 px-3 py-3 text-center font-mono text-base tracking-wider select-all" data-testid="sync-recovery-code">
          {code}
        </p>
        <div className="flex justify-end gap-2">
          <button type="button" className={secondaryButton} onClick={() => void copy()} data-testid="sync-recovery-copy">
            <Copy className="size-4" aria-hidden />
            Copy
          </button>
          <button type="button" className={secondaryButton} onClick={() => printRecoveryCode(code)} data-testid="sync-recovery-print">
            <Printer className="size-4" aria-hidden />
            Print
          </button>
          <button type="button" className={primaryButton} onClick={onClose} data-testid="sync-recovery-done">
            I have kept it
          </button>
        </div>
      </div>
    </Modal>
  );
}

function ChangePassphraseDialog({ onClose, onStatus }: { onClose(): void; onStatus(next: SyncStatus): void }) {
  const [old, setOld] = useState("");
  const [passphrase, setPassphrase] = useState("");
  const [repeated, setRepeated] = useState("");
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (!old || !canSend(passphrase, repeated) || busy) return;
    setBusy(true);
    setError(null);
    try {
      onStatus(await App.ChangeSyncPassphrase(old, passphrase, repeated));
      toast.success("Passphrase changed");
      onClose();
    } catch (thrown) {
      setError(message(thrown));
    } finally {
      setBusy(false);
    }
  };
  return (
    <Modal label="Change the sync folder's passphrase" testId="sync-passphrase-dialog" onClose={onClose} className="w-[440px]">
      <form onSubmit={(e) => void submit(e)} className="flex flex-col gap-4">
        <DialogHeader title="Change the passphrase" onClose={onClose} testId="sync-passphrase" />
        <p className="text-sm text-white/70">The other computers go on syncing; the recovery code stays the same.</p>
        <PasswordField label="Current passphrase or recovery code" testId="sync-passphrase-old" value={old} onChange={setOld} autoFocus autoComplete="current-password" />
        <NewPassphrase passphrase={passphrase} repeated={repeated} onPassphrase={setPassphrase} onRepeated={setRepeated} prefix="sync-passphrase" autoFocus={false} />
        {error && (
          <p role="alert" className="text-sm text-red-400" data-testid="sync-passphrase-error">
            {error}
          </p>
        )}
        <div className="flex justify-end">
          <button type="submit" className={primaryButton} disabled={!old || !canSend(passphrase, repeated) || busy} data-testid="sync-passphrase-submit">
            {busy ? "Changing..." : "Change passphrase"}
          </button>
        </div>
      </form>
    </Modal>
  );
}
