import { useCallback, useEffect, useState, type ReactNode } from "react";
import { CustomThemeProvider, type ThemeSettings } from "../appearance";
import { AuthProvider, EncryptionProvider } from "../data";
import { AppLockDialog } from "./AppLockDialog";
import { ColorSchemeProvider } from "./ColorSchemeContext";
import { confirmAction } from "./confirmAction";
import { ConfirmDialog } from "./ConfirmDialog";
import { routeHostEvents, uiEvents } from "./hostEventRoutes";
import { LoadingScreen } from "./LoadingScreen";
import { LocaleProvider, readLocale } from "./locale";
import { LockScreen } from "./LockScreen";
import { MainToaster } from "./toasters";
import { useShellKeys } from "./useShellKeys";
import { useStartup } from "./useStartup";
import { useUpdateCheck } from "./useUpdateCheck";

// Read once: a language change reloads the page.
const locale = readLocale();

export function AppRoot() {
  const [startup, unlock] = useStartup();
  const [lockSettingsOpen, setLockSettingsOpen] = useState(false);

  useEffect(routeHostEvents, []);
  useShellKeys();
  useUpdateCheck();
  useWindowEvent(uiEvents.openLockSettings, useCallback(() => setLockSettingsOpen(true), []));
  useEffect(exposeUiApi, []);

  if (startup.phase === "loading") return <LoadingScreen />;
  if (startup.phase === "locked") {
    return (
      <>
        <LockScreen onUnlock={unlock} />
        <MainToaster />
      </>
    );
  }
  return (
    <Contexts initialTheme={startup.initialTheme}>
      {/* The dashboard mounts here. */}
      <main className="h-full" data-testid="app-ready" />
      <AppLockDialog open={lockSettingsOpen} onClose={() => setLockSettingsOpen(false)} />
      <ConfirmDialog />
      <MainToaster />
    </Contexts>
  );
}

function Contexts({ initialTheme, children }: { initialTheme: ThemeSettings | null; children: ReactNode }) {
  return (
    <ColorSchemeProvider>
      <AuthProvider>
        <LocaleProvider locale={locale}>
          <EncryptionProvider>
            <CustomThemeProvider initialTheme={initialTheme}>{children}</CustomThemeProvider>
          </EncryptionProvider>
        </LocaleProvider>
      </AuthProvider>
    </ColorSchemeProvider>
  );
}

function useWindowEvent(name: string, listener: () => void): void {
  useEffect(() => {
    window.addEventListener(name, listener);
    return () => window.removeEventListener(name, listener);
  }, [name, listener]);
}

declare global {
  interface Window {
    /** What the shell offers scripts outside React: later screens, and the end-to-end tests. */
    corvellaUi?: { confirmAction: typeof confirmAction };
  }
}

function exposeUiApi() {
  window.corvellaUi = Object.freeze({ confirmAction });
  return () => {
    delete window.corvellaUi;
  };
}
