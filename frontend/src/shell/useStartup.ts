import { useEffect, useState } from "react";
import { parseThemeRecord, type ThemeSettings } from "../appearance";
import { loadThemeParams } from "../data";
import { App, isHostUnavailable } from "../services/host";

export type Startup =
  | { phase: "loading" }
  | { phase: "locked"; initialTheme: ThemeSettings | null }
  | { phase: "running"; initialTheme: ThemeSettings | null };

async function loadTheme(): Promise<ThemeSettings | null> {
  const { theme } = await loadThemeParams();
  return parseThemeRecord(theme);
}

// No host at all means no lock; a question the host failed to answer means a
// lock, so a fault never opens the app.
const hasLock = () => App.HasAppLock().then((locked) => locked === true, (thrown) => !isHostUnavailable(thrown));

const ask = () => Promise.all([loadTheme(), hasLock()]);
let asked: ReturnType<typeof ask> | null = null;

/** Sends the start-up questions before React has drawn anything; the first mount takes the answers. */
export function askStartupQuestions(): void {
  asked ??= ask();
}

/**
 * Loads the stored theme and asks about the lock, both at once; `unlock` opens a
 * locked start. The host keeps the data closed until the lock is answered, so a
 * locked start loads the theme again once it opens.
 */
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

  const unlock = () => {
    void loadTheme()
      .catch(() => null)
      .then((theme) => setState((s) => (s.phase === "locked" ? { phase: "running", initialTheme: theme ?? s.initialTheme } : s)));
  };
  return [state, unlock];
}
