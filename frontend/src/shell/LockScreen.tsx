import { LockKeyhole } from "lucide-react";
import { useEffect, useRef, useState, type FormEvent } from "react";
import { App } from "../services/host";
import { primaryButton, textField } from "./buttons";

const FOCUS_DELAY_MS = 100;
const WRONG_PASSWORD_MS = 1200;

/** Covers the app until the lock password is given; there is no limit on attempts. */
export function LockScreen({ onUnlock }: { onUnlock(): void }) {
  const [password, setPassword] = useState("");
  const [wrong, setWrong] = useState(false);
  const field = useRef<HTMLInputElement>(null);

  useEffect(() => {
    const timer = setTimeout(() => field.current?.focus(), FOCUS_DELAY_MS);
    return () => clearTimeout(timer);
  }, []);

  useEffect(() => {
    if (!wrong) return;
    const timer = setTimeout(() => setWrong(false), WRONG_PASSWORD_MS);
    return () => clearTimeout(timer);
  }, [wrong]);

  const unlock = async (event: FormEvent) => {
    event.preventDefault();
    const right = await App.CheckAppLockPassword(password).catch(() => false);
    if (right) return onUnlock();
    setPassword("");
    setWrong(true);
    field.current?.focus();
  };

  return (
    <div
      data-corvella-overlay
      data-testid="lock-screen"
      className="fixed inset-0 z-[1000] flex items-center justify-center bg-[#0b0b0c] text-white"
    >
      <form onSubmit={unlock} className="flex w-[300px] flex-col items-center gap-4">
        <div className="flex size-16 items-center justify-center rounded-2xl bg-orange-500 shadow-lg shadow-orange-500/30">
          <LockKeyhole aria-hidden className="size-8 text-white" />
        </div>
        <h1 className="text-xl font-semibold">Corvella is locked</h1>
        <div className="w-full">
          <input
            ref={field}
            type="password"
            data-testid="lock-password"
            aria-label="Password"
            aria-invalid={wrong}
            placeholder="Password"
            autoComplete="current-password"
            className={textField}
            value={password}
            onChange={(event) => setPassword(event.target.value)}
          />
          <p role="alert" className="mt-2 h-5 text-center text-sm text-red-400">
            {wrong && <span data-testid="lock-error">Wrong password</span>}
          </p>
        </div>
        <button type="submit" data-testid="lock-unlock" className={`${primaryButton} w-full`}>
          Unlock
        </button>
      </form>
    </div>
  );
}
