import { useEffect, useState } from "react";
import { parseThemeRecord, type ThemeSettings } from "../appearance";
import { loadThemeParams } from "../data";
import { App } from "../services/host";

export type Startup =
  | { phase: "loading" }
  | { phase: "locked"; initialTheme: ThemeSettings | null }
  | { phase: "running"; initialTheme: ThemeSettings | null };

async function loadTheme(): Promise<ThemeSettings | null> {
  const { theme } = await loadThemeParams();
  return parseThemeRecord(theme);
}

// No host, or a failed question, means no lock.
const hasLock = () => App.HasAppLock().then((locked) => locked === true, () => false);

const ask = () => Promise.all([loadTheme(), hasLock()]);
let asked: ReturnType<typeof ask> | null = null;

/** Sends the start-up questions before React has drawn anything; the first mount takes the answers. */
export function askStartupQuestions(): void {
  asked ??= ask();
}

/** Loads the stored theme and asks about the lock, both at once; `unlock` opens a locked start. */
export function useStartup(): [Startup, () => void] {
  const [state, setState] = useState<Startup>({ phase: "loading" });

  useEffect(() => {
    let live = true;
    const answers = asked ?? ask();
    asked = null;
    answers.then(([initialTheme, locked]) => {
      if (live) setState({ phase: locked ? "locked" : "running", initialTheme });
    });
    return () => {
      live = false;
    };
  }, []);

  const unlock = () => setState((s) => (s.phase === "locked" ? { ...s, phase: "running" } : s));
  return [state, unlock];
}
