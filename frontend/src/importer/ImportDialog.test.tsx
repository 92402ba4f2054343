import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { toast } from "sonner";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { ImportReport } from "../services/host";
import { installTableHost, type TableHost } from "../testing/tableHost";
import { ConfirmDialog, dispatchUiEvent, MainToaster, onUiEvent, page, routeHostEvents } from "../shell";
import { ImportDialog } from "./ImportDialog";

const report: ImportReport = {
  source: "Evernote",
  notes: 2,
  folders: 1,
  attachments: 3,
  reminders: 1,
  noteIds: ["n1", "n2"],
  losses: [
    { note: "Trip plans", what: "an encrypted section" },
    { note: "Receipts", what: '"scan.tiff", larger than 25 MB' },
  ],
  remarks: ["This export was imported before: these notes are a second copy."],
};

const note = (id: string, title: string) => ({ id, title, content: "", is_deleted: 0, deleted_at: null });

let host: TableHost | null = null;
let stops: Array<() => void> = [];
const reload = page.reload;
afterEach(() => {
  page.reload = reload;
  for (const stop of stops) stop();
  stops = [];
  host?.uninstall();
  host = null;
  act(() => void toast.dismiss());
});

/**
 * The dialog, the confirmation and the toaster as the window mounts them,
 * over a host whose ImportNotesDialog runs `importing` and whose notes table
 * holds an older note beside the two the import made.
 */
function setup(importing: (emit: TableHost["emit"], kind: unknown, format: unknown) => unknown, fail: string[] = []) {
  host = installTableHost(
    { notes: [note("old", "Kept"), note("n1", "Trip plans"), note("n2", "Receipts")] },
    {
      ImportNotesDialog: (kind, format) => importing((...args) => host!.emit(...args), kind, format),
      CancelImport: () => true,
    },
    fail,
  );
  const reloads = vi.fn();
  page.reload = reloads;
  const refreshes = vi.fn();
  stops = [routeHostEvents(), onUiEvent("corvella:notes-refresh", refreshes)];
  const user = userEvent.setup();
  render(
    <>
      <ImportDialog />
      <ConfirmDialog />
      <MainToaster />
    </>,
  );
  return { user, reloads, refreshes };
}

const toastText = () => document.querySelector("[data-sonner-toast]")?.textContent ?? null;
const progress = (done: number, total: number, extra: object = {}) => ({ task: "import-notes", done, total, finished: false, ...extra });
const finished = (notes: number, cancelled = false) => ({ task: "import-notes", done: notes, total: notes, finished: true, cancelled });

async function chooseFile(user: ReturnType<typeof userEvent.setup>, source = "Evernote") {
  act(() => dispatchUiEvent("corvella:open-import"));
  const dialog = await screen.findByRole("dialog", { name: "Import notes" });
  await user.selectOptions(within(dialog).getByRole("combobox", { name: "Source" }), source);
  await user.click(within(dialog).getByRole("button", { name: "A file…" }));
}

// A click without the pointer: the toast's swipe handling wants pointer capture, which jsdom lacks.
const pressInToast = (button: HTMLElement) => act(() => void fireEvent.click(button));

/** A promise the test settles, standing for the host's answer. */
function pending<T>() {
  let settle!: { resolve(value: T): void; reject(error: Error): void };
  const promise = new Promise<T>((resolve, reject) => (settle = { resolve, reject }));
  return { promise, ...settle };
}

describe("Import notes", () => {
  it("imports a chosen file with progress, then reports what each note lost without reloading the page", async () => {
    const answer = pending<ImportReport>();
    let emit: TableHost["emit"] = () => {};
    const { user, reloads, refreshes } = setup((send) => {
      emit = send;
      return answer.promise;
    });
    await chooseFile(user);
    expect(host!.calls.find((c) => c.op === "ImportNotesDialog")?.args).toEqual(["file", "enex"]);
    expect(screen.queryByRole("dialog")).toBeNull();

    act(() => emit("exchange-progress", progress(400, 1000)));
    await waitFor(() => expect(toastText()).toContain("Importing… 40%"));
    expect(screen.getByRole("button", { name: "Cancel" })).toBeTruthy();

    // The host's last reports may come before its answer or after it.
    act(() => {
      emit("exchange-progress", finished(2));
      emit("data-imported");
      answer.resolve(report);
    });
    const dialog = await screen.findByRole("dialog", { name: "Import report" });
    expect(within(dialog).getByTestId("import-summary").textContent).toBe("Imported 2 notes, 1 folder, 3 attachments and 1 reminder from Evernote");
    expect(within(dialog).getByText("This export was imported before: these notes are a second copy.")).toBeTruthy();
    const losses = within(dialog).getByRole("list", { name: "What was left out" });
    expect(within(losses).getAllByRole("listitem").map((li) => li.textContent)).toEqual([
      "Trip plans: an encrypted section",
      'Receipts: "scan.tiff", larger than 25 MB',
    ]);
    expect(reloads).not.toHaveBeenCalled();
    expect(refreshes).toHaveBeenCalled();
    await waitFor(() => expect(toastText()).toBeNull());

    await user.click(within(dialog).getByRole("button", { name: "Copy report" }));
    expect(await navigator.clipboard.readText()).toBe(
      [
        "Imported 2 notes, 1 folder, 3 attachments and 1 reminder from Evernote.",
        "This export was imported before: these notes are a second copy.",
        "",
        "What was left out:",
        "- Trip plans: an encrypted section",
        '- Receipts: "scan.tiff", larger than 25 MB',
        "",
      ].join("\n"),
    );
    await user.click(within(dialog).getByRole("button", { name: "Close" }));
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("stops on Cancel in the toast and says nothing was stored", async () => {
    const answer = pending<ImportReport>();
    let emit: TableHost["emit"] = () => {};
    const { user } = setup((send) => {
      emit = send;
      return answer.promise;
    });
    await chooseFile(user);
    act(() => emit("exchange-progress", progress(10, 1000)));
    pressInToast(await screen.findByRole("button", { name: "Cancel" }));
    expect(host!.calls.some((c) => c.op === "CancelImport")).toBe(true);
    await waitFor(() => expect(toastText()).toBe("Cancelling the import…"));
    // A report that was already on its way does not bring Cancel back.
    act(() => emit("exchange-progress", progress(20, 1000)));
    expect(toastText()).toBe("Cancelling the import…");

    act(() => answer.reject(new Error("import cancelled")));
    await waitFor(() => expect(toastText()).toBe("Import cancelled; nothing was stored"));
    act(() => emit("exchange-progress", finished(0, true)));
    await waitFor(() => expect(toastText()).toBe("Import cancelled; nothing was stored"));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(screen.queryByRole("button", { name: "Cancel" })).toBeNull();
  });

  it.each([
    ["a malformed file", "import: Work.enex: not a well-formed export (line 4: expected '>')", "Work.enex: not a well-formed export (line 4: expected '>')"],
    ["a note that cannot be read", 'import: Work.enex: note "Trip plans": an image whose bytes are not an image', 'Work.enex: note "Trip plans": an image whose bytes are not an image'],
    ["a second import", "import: another import is running", "Another import is running"],
  ])("after %s says why in words, and can try again", async (_case, message, shown) => {
    const { user } = setup(() => Promise.reject(new Error(message)));
    await chooseFile(user);
    const dialog = await screen.findByRole("dialog", { name: "Nothing was imported" });
    expect(within(dialog).getByTestId("import-failure").textContent).toBe(shown);
    await user.click(within(dialog).getByRole("button", { name: "Try again" }));
    expect(await screen.findByRole("dialog", { name: "Import notes" })).toBeTruthy();
  });

  it("shows nothing more when the file dialog is closed without a choice", async () => {
    const { user } = setup(() => null);
    await chooseFile(user, "Detect from the content");
    expect(host!.calls.find((c) => c.op === "ImportNotesDialog")?.args).toEqual(["file", ""]);
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(toastText()).toBeNull();
  });

  it("asks for a folder for Google Keep, whose Takeout is never a file", async () => {
    const { user } = setup(() => null);
    act(() => dispatchUiEvent("corvella:open-import"));
    const dialog = await screen.findByRole("dialog", { name: "Import notes" });
    // Keyboard only: the source is the first stop, the buttons follow.
    expect(document.activeElement).toBe(within(dialog).getByRole("combobox", { name: "Source" }));
    await user.selectOptions(document.activeElement as HTMLElement, "Google Keep");
    const file = within(dialog).getByRole("button", { name: "A file…" }) as HTMLButtonElement;
    expect(file.disabled).toBe(true);
    expect(file.getAttribute("aria-describedby")).toBeTruthy();
    await user.tab();
    await user.tab();
    expect(document.activeElement).toBe(within(dialog).getByRole("button", { name: "A folder…" }));
    await user.keyboard("{Enter}");
    expect(host!.calls.find((c) => c.op === "ImportNotesDialog")?.args).toEqual(["folder", "keep"]);
  });

  it.each([
    ["Evernote", "enex", ["file", "folder"]],
    ["Markdown vault", "vault", ["folder"]],
    ["Notion export (.zip)", "notion", ["file"]],
    ["Google Keep", "keep", ["folder"]],
  ] as const)("offers %s as the file or folder it comes as", async (label, format, kinds) => {
    const { user } = setup(() => null);
    for (const kind of ["file", "folder"] as const) {
      act(() => dispatchUiEvent("corvella:open-import"));
      const dialog = await screen.findByRole("dialog", { name: "Import notes" });
      await user.selectOptions(within(dialog).getByRole("combobox", { name: "Source" }), label);
      const button = within(dialog).getByRole("button", { name: kind === "file" ? "A file…" : "A folder…" }) as HTMLButtonElement;
      const offered = (kinds as readonly string[]).includes(kind);
      expect(button.disabled).toBe(!offered);
      // A refused kind says what to choose instead.
      expect(button.getAttribute("aria-describedby") !== null).toBe(!offered);
      if (!offered) {
        await user.click(within(dialog).getByRole("button", { name: "Cancel" }));
        continue;
      }
      await user.click(button);
      expect(host!.calls.filter((c) => c.op === "ImportNotesDialog").at(-1)?.args).toEqual([kind, format]);
      await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    }
  });

  it("moves exactly the imported notes to the trash once the user agrees, and Undo brings them back", async () => {
    const { user } = setup(() => report);
    await chooseFile(user);
    const dialog = await screen.findByRole("dialog", { name: "Import report" });
    const trashButton = within(dialog).getByRole("button", { name: "Move the imported notes to the trash" });

    await user.click(trashButton);
    await user.click(await screen.findByRole("button", { name: "Cancel" }));
    expect(host!.sent("DBUpdate", "notes")).toEqual([]);

    await user.click(trashButton);
    const confirm = await screen.findByRole("dialog", { name: "Move the imported notes to the trash?" });
    expect(confirm.textContent).toContain("The 2 imported notes go to the trash");
    await user.click(within(confirm).getByRole("button", { name: "Move to trash" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    const deleted = () => host!.tables.notes!.filter((n) => n.is_deleted === true).map((n) => n.id);
    expect(deleted()).toEqual(["n1", "n2"]);
    expect(host!.calls.filter((c) => c.op === "DBBatch")).toHaveLength(1);

    await waitFor(() => expect(toastText()).toContain("Moved 2 imported notes to the trash"));
    pressInToast(screen.getByRole("button", { name: "Undo" }));
    await waitFor(() => expect(deleted()).toEqual([]));
    expect(host!.tables.notes!.map((n) => n.deleted_at)).toEqual([null, null, null]);
  });

  it("keeps the report open and says so when the store refuses the move", async () => {
    const { user } = setup(() => report, ["DBUpdate"]);
    await chooseFile(user);
    const dialog = await screen.findByRole("dialog", { name: "Import report" });
    await user.click(within(dialog).getByRole("button", { name: "Move the imported notes to the trash" }));
    await user.click(await screen.findByRole("button", { name: "Move to trash" }));
    await waitFor(() => expect(toastText()).toBe("The imported notes could not be moved to the trash; nothing was moved"));
    expect(screen.getByRole("dialog", { name: "Import report" })).toBeTruthy();
    expect(host!.tables.notes!.every((n) => n.is_deleted === 0)).toBe(true);
  });
});
