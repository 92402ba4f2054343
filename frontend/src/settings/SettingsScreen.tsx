import { ChevronRight, Keyboard, Lock, Palette, Power, RefreshCw, Timer, X } from "lucide-react";
import { useState } from "react";
import { AppLockDialog, dispatchUiEvent, idleLockLabel, Layer, readIdleLockMinutes, stepIdleLockMinutes } from "../shell";
import { ClipperSection } from "./ClipperSection";
import { KeyboardShortcutsDialog } from "./KeyboardShortcutsDialog";
import { SettingsGroup, SettingsRow, Switch } from "./SettingsRow";
import { SyncSection } from "./SyncSection";
import { useSettingsState } from "./useSettingsState";

const chevron = <ChevronRight className="size-4 text-foreground/30" aria-hidden />;

// The host runs on Linux; the row names what the tray names.
const autostartTitle = typeof navigator !== "undefined" && navigator.platform.toUpperCase().includes("WIN") ? "Start with Windows" : "Start at login";

/** The "Settings" view of the dashboard; its rows are read afresh at every opening. */
export function SettingsScreen({ open, onClose }: { open: boolean; onClose(): void }) {
  return open ? <SettingsPanel onClose={onClose} /> : null;
}

function SettingsPanel({ onClose }: { onClose(): void }) {
  const state = useSettingsState();
  const [dialog, setDialog] = useState<"lock" | "shortcuts" | null>(null);
  const [idleMinutes, setIdleMinutes] = useState(readIdleLockMinutes);
  return (
    <Layer level="dashboard" onEscape={dialog ? undefined : onClose}>
      <div data-testid="settings-screen" role="region" aria-label="Settings" className="fixed inset-0 overflow-y-auto bg-background text-foreground">
        <div className="mx-auto max-w-xl space-y-6 px-6 pt-10 pb-28">
          <header className="flex items-center justify-between">
            <h1 className="text-2xl font-semibold">Settings</h1>
            <button type="button" aria-label="Close settings" data-testid="settings-close" onClick={onClose} className="rounded-lg p-2 text-foreground/60 hover:bg-white/10 hover:text-foreground focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary">
              <X className="size-5" />
            </button>
          </header>
          <SettingsGroup title="Security">
            <SettingsRow Icon={Lock} title="App lock" subtitle={state.hasLock ? "Password required on launch" : "Not set - anyone can open the app"} mark={chevron} onClick={() => setDialog("lock")} testId="settings-app-lock" />
            <SettingsRow
              Icon={Timer}
              title="Lock when idle"
              subtitle={idleMinutes === 0 ? "Off - the app stays open until you lock it" : state.hasLock ? idleLockLabel(idleMinutes) : `${idleLockLabel(idleMinutes)} - needs an app lock`}
              mark={<span className="rounded-md bg-white/10 px-2.5 py-1 text-xs font-medium">{idleMinutes === 0 ? "Off" : `${idleMinutes} min`}</span>}
              onClick={() => setIdleMinutes(stepIdleLockMinutes(idleMinutes))}
              testId="settings-idle-lock"
            />
          </SettingsGroup>
          <SettingsGroup title="Appearance">
            <SettingsRow Icon={Palette} title="Theme" subtitle="Colors, accents and palettes" mark={chevron} onClick={() => dispatchUiEvent("corvella:open-theme-editor")} testId="settings-theme" />
          </SettingsGroup>
          <SyncSection />
          <ClipperSection />
          <SettingsGroup title="General">
            <SettingsRow Icon={Keyboard} title="Keyboard shortcuts" subtitle="View all shortcuts" mark={chevron} onClick={() => setDialog("shortcuts")} testId="settings-shortcuts" />
            <SettingsRow Icon={Power} title={autostartTitle} subtitle={state.autostart ? "Enabled" : "Disabled"} mark={<Switch on={state.autostart} />} role="switch" pressed={state.autostart} onClick={state.toggleAutostart} testId="settings-autostart" />
            <SettingsRow
              Icon={RefreshCw}
              title="Check for updates"
              subtitle={state.version ? `Version ${state.version}` : "Corvella Desktop"}
              mark={<span className="rounded-md bg-white/10 px-2.5 py-1 text-xs font-medium">{state.checking ? "..." : "Check"}</span>}
              onClick={() => void state.checkUpdate()}
              disabled={state.checking}
              testId="settings-updates"
            />
          </SettingsGroup>
        </div>
      </div>
      <AppLockDialog
        open={dialog === "lock"}
        onClose={() => {
          setDialog(null);
          state.refreshLock();
        }}
      />
      <KeyboardShortcutsDialog open={dialog === "shortcuts"} onClose={() => setDialog(null)} />
    </Layer>
  );
}
