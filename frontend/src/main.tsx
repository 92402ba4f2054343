import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { EditContextMenu } from "./editMenu";
import { HistoryDialog } from "./history";
import { NotesPage } from "./notes";
import { Onboarding } from "./onboarding";
import { CommandPalette } from "./palette";
import { PasswordPrompt } from "./protection";
import { QuickCaptureOverlay, ReminderAlertOverlay } from "./reminders";
import { AppRoot, type ShellScreens } from "./shell";
import { ShareDialog } from "./share";
import { ThemeEditorHost } from "./themeEditor";
import { TrashDialog } from "./trash";
import "./main.css";

const container = document.getElementById("root");
if (!container) throw new Error("index.html has no #root element");

// The shell mounts these; it depends on no feature itself.
const screens: ShellScreens = {
  Dashboard: NotesPage,
  QuickCapture: QuickCaptureOverlay,
  ReminderAlert: ReminderAlertOverlay,
  EditMenu: EditContextMenu,
  Dialogs: [TrashDialog, HistoryDialog, ShareDialog, PasswordPrompt, CommandPalette, ThemeEditorHost, Onboarding],
};

createRoot(container).render(
  <StrictMode>
    <AppRoot screens={screens} />
  </StrictMode>,
);
