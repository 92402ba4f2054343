import { describe, expect, it } from "vitest";
import type { ImportReport } from "../services/host";
import { failureText, importSummary, lossLine, reportText } from "./reportText";

const made = (counts: Partial<ImportReport>): ImportReport => ({
  source: "Evernote",
  notes: 0,
  folders: 0,
  attachments: 0,
  reminders: 0,
  noteIds: [],
  losses: [],
  remarks: [],
  ...counts,
});

describe("the import report in words", () => {
  it.each([
    [made({ notes: 120, folders: 3, attachments: 40, reminders: 2 }), "Imported 120 notes, 3 folders, 40 attachments and 2 reminders from Evernote"],
    [made({ notes: 1 }), "Imported 1 note from Evernote"],
    [made({ notes: 12, folders: 1, source: "Google Keep" }), "Imported 12 notes and 1 folder from Google Keep"],
    [made({ notes: 10500, reminders: 1 }), "Imported 10,500 notes and 1 reminder from Evernote"],
    [made({ notes: 0, folders: 1 }), "No notes were found in the Evernote export"],
  ])("sums up %o", (report, text) => {
    expect(importSummary(report)).toBe(text);
  });

  it.each([
    [{ note: "Trip plans", what: "an encrypted section" }, "Trip plans: an encrypted section"],
    [{ note: "  ", what: "its tags" }, "Untitled: its tags"],
  ])("names the note of each loss: %o", (loss, text) => {
    expect(lossLine(loss)).toBe(text);
  });

  it("copies as plain text that says so when nothing was left out", () => {
    expect(reportText(made({ notes: 2, remarks: ["3 notes in Keep's trash were left out."] }))).toBe(
      "Imported 2 notes from Evernote.\n3 notes in Keep's trash were left out.\n\nNothing was left out.\n",
    );
  });

  it.each([
    ["import: Work.enex: not a well-formed export (line 4: …)", "Work.enex: not a well-formed export (line 4: …)"],
    ["import: another import is running", "Another import is running"],
    ["no window", "No window"],
    ["import: ", "The export could not be read"],
  ])("puts %j as %j", (message, text) => {
    expect(failureText(message)).toBe(text);
  });
});
