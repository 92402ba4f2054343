import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { AddTaskPopup, BoardsView } from "./boards";
import { AddTaskSlot, NoteEditorPanel, type AddTaskPopupProps } from "./editor";
import { EditContextMenu } from "./editMenu";
import { HistoryDialog } from "./history";
import { ImportDialog } from "./importer";
import { NotesPage } from "./notes";
import { Onboarding } from "./onboarding";
import { CommandPalette } from "./palette";
import { PasswordPrompt } from "./protection";
import { QuickCaptureOverlay, ReminderAlertOverlay, RemindersPanel } from "./reminders";
import { KeyboardShortcutsDialog, SettingsScreen } from "./settings";
import { AppRoot, askStartupQuestions, type ShellScreens } from "./shell";
import { idle } from "./services/idle";
import { ShareDialog } from "./share";
import { ThemeEditorHost } from "./themeEditor";
import { TrashDialog } from "./trash";
import "./main.css";

// The stored theme and the lock state are asked for before React starts, so their answers are on the way while it does.
askStartupQuestions();

const container = document.getElementById("root");
if (!container) throw new Error("index.html has no #root element");

// Left out of the first bundle; fetched once the first screen is painted, so opening them stays instant.
const later = [BoardsView, NoteEditorPanel, RemindersPanel, SettingsScreen, TrashDialog, HistoryDialog, ImportDialog, ShareDialog, CommandPalette, ThemeEditorHost, Onboarding];

// The shell mounts these; it depends on no feature itself.
const screens: ShellScreens = {
  Dashboard: NotesPage,
  Boards: BoardsView,
  Reminders: RemindersPanel,
  Settings: SettingsScreen,
  Shortcuts: KeyboardShortcutsDialog,
  QuickCapture: QuickCaptureOverlay,
  ReminderAlert: ReminderAlertOverlay,
  EditMenu: EditContextMenu,
  Dialogs: [TrashDialog, HistoryDialog, ImportDialog, ShareDialog, PasswordPrompt, CommandPalette, ThemeEditorHost, Onboarding],
  // One screen per idle moment: evaluating them all at once would hold back the dashboard's next frames.
  prefetch: () =>
    void later.reduce<Promise<void>>((previous, screen) => previous.then(() => idle()).then(() => screen.preload()), Promise.resolve()),
};

// The editor's add-task tool shows the boards' popup; the editor itself imports nothing of the boards.
const addTaskPopup = (props: AddTaskPopupProps) => <AddTaskPopup {...props} />;

createRoot(container).render(
  <StrictMode>
    <AddTaskSlot value={addTaskPopup}>
      <AppRoot screens={screens} />
    </AddTaskSlot>
  </StrictMode>,
);
