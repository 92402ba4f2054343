import { useEffect, useState, type ComponentType, type ReactNode } from "react";
import { CustomThemeProvider, type ThemeSettings } from "../appearance";
import { AuthProvider, EncryptionProvider } from "../data";
import { AppLockDialog } from "./AppLockDialog";
import { ColorSchemeProvider } from "./ColorSchemeContext";
import { confirmAction } from "./confirmAction";
import { ConfirmDialog } from "./ConfirmDialog";
import { ErrorBoundary } from "./ErrorBoundary";
import { routeHostEvents } from "./hostEventRoutes";
import { useIdleLock } from "./idleLock";
import { afterFirstFrame } from "./lazyScreen";
import { LoadingScreen } from "./LoadingScreen";
import { LocaleProvider, readLocale } from "./locale";
import { LockScreen } from "./LockScreen";
import { DashboardToaster, MainToaster } from "./toasters";
import { dispatchUiEvent, useUiEvent } from "./uiEvents";
import { useShellKeys } from "./useShellKeys";
import { useStartup } from "./useStartup";
import { useUpdateCheck } from "./useUpdateCheck";
import type { ViewScreens } from "./views";
import { ViewSwitch } from "./ViewSwitch";

// Read once: a language change reloads the page.
const locale = readLocale();

/** The screens the shell mounts; main.tsx names them so the shell depends on no feature. */
export interface ShellScreens extends ViewScreens {
  /** The capture form; only while unlocked. */
  QuickCapture?: ComponentType | undefined;
  /** Shown above the lock screen too, and kept across unlocking. */
  ReminderAlert?: ComponentType | undefined;
  EditMenu?: ComponentType | undefined;
  /** Dialogs mounted once while unlocked (trash, history). */
  Dialogs?: readonly ComponentType[] | undefined;
  /** Fetches what the first screen left out; runs once the unlocked app has been painted. */
  prefetch?: (() => void) | undefined;
}

export function AppRoot({ screens = {} }: { screens?: ShellScreens }) {
  return (
    <ErrorBoundary>
      <Shell screens={screens} />
    </ErrorBoundary>
  );
}

function Shell({ screens }: { screens: ShellScreens }) {
  const [startup, unlock] = useStartup();

  useEffect(routeHostEvents, []);
  useShellKeys(togglePalette);
  useUpdateCheck();
  useEffect(exposeAutomationApi, []);

  if (startup.phase === "loading") return <LoadingScreen />;
  return (
    <>
      {startup.phase === "locked" ? (
        <LockScreen onUnlock={unlock} />
      ) : (
        <Contexts initialTheme={startup.initialTheme}>
          <RunningApp screens={screens} />
        </Contexts>
      )}
      {/* Mounted once for the life of the UI, so unlocking loses nothing they hold. */}
      <PersistentLayers screens={screens} />
    </>
  );
}

// The palette is one of the Dialogs; while locked nothing listens.
const togglePalette = () => dispatchUiEvent("corvella:toggle-palette");

function RunningApp({ screens: { QuickCapture, Dialogs = [], prefetch, ...views } }: { screens: ShellScreens }) {
  const [lockSettingsOpen, setLockSettingsOpen] = useState(false);
  useEffect(() => (prefetch ? afterFirstFrame(prefetch) : undefined), [prefetch]);
  useIdleLock();
  useUiEvent("corvella:open-lock-settings", () => setLockSettingsOpen(true));
  return (
    <>
      <ViewSwitch {...views} />
      {QuickCapture && <QuickCapture />}
      {Dialogs.map((Dialog, i) => (
        <Dialog key={i} />
      ))}
      <AppLockDialog open={lockSettingsOpen} onClose={() => setLockSettingsOpen(false)} />
      <ConfirmDialog />
    </>
  );
}

function PersistentLayers({ screens: { ReminderAlert, EditMenu } }: { screens: ShellScreens }) {
  return (
    <>
      {ReminderAlert && <ReminderAlert />}
      {EditMenu && <EditMenu />}
      <MainToaster />
      <DashboardToaster />
    </>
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

declare global {
  interface Window {
    /** Offered to scripts outside React only when a test driver runs the page. */
    corvellaUi?: { confirmAction: typeof confirmAction };
  }
}

function exposeAutomationApi() {
  if (navigator.webdriver !== true) return;
  window.corvellaUi = Object.freeze({ confirmAction });
  return () => {
    delete window.corvellaUi;
  };
}
