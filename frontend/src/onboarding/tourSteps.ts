import type { DriveStep } from "driver.js";

type Side = "top" | "bottom" | "left";
type Align = "start" | "center";

const step = (id: string, side: Side, align: Align, title: string, description: string): DriveStep => ({
  element: `#${id}`,
  popover: { title, description, side, align },
});

/** The tour over the dashboard; a step whose element is not on screen shows its popover centred. */
export const tourSteps: readonly DriveStep[] = [
  step("tour-welcome", "bottom", "start", "Welcome to Corvella! 👋", "Let's take a quick tour to help you get started with secure note-taking."),
  step("tour-create-note", "bottom", "start", "Create Your First Note 📝", "Click here to start a new note. Give it a title and write; it joins your notes list."),
  step("tour-search", "bottom", "start", "Find Anything instantly 🔍", "Search across all your notes and folders. You can also use commands like '/download'."),
  step("tour-encryption", "bottom", "start", "You Are Secure 🔒", "Your notes live in a database on this computer. Lock single notes with a password, or the whole app from Settings."),
  step("tour-tasks", "left", "start", "Manage Your Tasks ✅", "Keep track of your to-dos right here. Click to open the tasks panel."),
  step("tour-reminders", "bottom", "start", "Never Miss a Thing 🔔", "Set reminders and get notified about important tasks and notes."),
  step("app-background", "top", "center", "Make It Yours 🎨", "Pick colours, a font and a paper texture under Settings → Theme, save your own themes and share them as codes."),
];
