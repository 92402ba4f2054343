import { LockKeyhole } from "lucide-react";
import { useEffect, useRef, useState, type FormEvent } from "react";
import { App } from "../services/host";
import { primaryButton, textField } from "./buttons";
import { Layer } from "./layers";

const FOCUS_DELAY_MS = 100;
const WRONG_PASSWORD_MS = 1200;

/** Covers the app until the lock password is given; there is no limit on attempts. */
export function LockScreen({ onUnlock }: { onUnlock(): void }) {
  const [password, setPassword] = useState("");
  // Counts wrong tries, so every one restarts the 1.2 s of "Wrong password".
  const [wrongTries, setWrongTries] = useState(0);
  const [wrong, setWrong] = useState(false);
  const field = useRef<HTMLInputElement>(null);
  // A second submit waits for the answer to the first instead of racing it.
  const checking = useRef<Promise<void>>(Promise.resolve());

  useEffect(() => {
    const timer = setTimeout(() => field.current?.focus(), FOCUS_DELAY_MS);
    return () => clearTimeout(timer);
  }, []);

  useEffect(() => {
    if (wrongTries === 0) return;
    const timer = setTimeout(() => setWrong(false), WRONG_PASSWORD_MS);
    return () => clearTimeout(timer);
  }, [wrongTries]);

  const check = async (typed: string) => {
    const right = await App.CheckAppLockPassword(typed).catch(() => false);
    if (right) return onUnlock();
    setPassword("");
    setWrong(true);
    setWrongTries((n) => n + 1);
    field.current?.focus();
  };

  const unlock = (event: FormEvent) => {
    event.preventDefault();
    const typed = password;
    checking.current = checking.current.then(() => check(typed));
  };

  return (
    <Layer level="lockScreen">
      <div
        data-testid="lock-screen"
        className="fixed inset-0 flex items-center justify-center bg-[#0b0b0c] text-white"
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
    </Layer>
  );
}
