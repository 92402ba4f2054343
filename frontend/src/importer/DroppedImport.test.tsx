import { act, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { toast } from "sonner";
import { afterEach, describe, expect, it } from "vitest";
import type { ImportReport } from "../services/host";
import { installTableHost, type TableHost } from "../testing/tableHost";
import { MainToaster, routeHostEvents } from "../shell";
import { ImportDialog } from "./ImportDialog";

const reportOf = (source: string, notes: number, ids: string[], remarks: string[] = []): ImportReport => ({
  source,
  notes,
  folders: 0,
  attachments: 0,
  reminders: 0,
  noteIds: ids,
  losses: [],
  remarks,
});

let host: TableHost | null = null;
let stop = () => {};
afterEach(() => {
  stop();
  host?.uninstall();
  host = null;
  act(() => void toast.dismiss());
});

/** The importer over a host whose ImportNotesPath answers from `answers` by path: a report, or an error's text. */
function setup(answers: Record<string, ImportReport | string> | ((path: string) => Promise<ImportReport>)) {
  const answer = (path: string) => {
    if (typeof answers === "function") return answers(path);
    const found = answers[path];
    if (typeof found === "string") throw new Error(found);
    return found;
  };
  host = installTableHost({ notes: [] }, { ImportNotesPath: (path) => answer(String(path)) });
  stop = routeHostEvents();
  render(
    <>
      <ImportDialog />
      <MainToaster />
    </>,
  );
  return userEvent.setup();
}

const drop = (payload: unknown) => act(() => host!.emit("export-dropped", payload));
const imported = () => host!.calls.filter((c) => c.op === "ImportNotesPath").map((c) => c.args);

describe("exports dropped on the window", () => {
  it("asks first, then imports the dropped file with the source told from its content and shows the report", async () => {
    const user = setup({ "/home/u/Trip.enex": reportOf("Evernote", 2, ["n1", "n2"]) });
    drop({ paths: ["/home/u/Trip.enex"] });
    const confirm = await screen.findByRole("dialog", { name: "Import Trip.enex?" });
    expect(imported()).toEqual([]);
    await user.click(within(confirm).getByRole("button", { name: "Import" }));
    expect(imported()).toEqual([["/home/u/Trip.enex", ""]]);
    const report = await screen.findByRole("dialog", { name: "Import report" });
    expect(within(report).getByTestId("import-summary").textContent).toBe("Imported 2 notes from Evernote");
  });

  it("imports nothing when the question is cancelled", async () => {
    const user = setup({});
    drop({ paths: ["/home/u/Takeout/"] });
    const confirm = await screen.findByRole("dialog", { name: "Import Takeout?" });
    await user.click(within(confirm).getByRole("button", { name: "Cancel" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(imported()).toEqual([]);
  });

  it("imports several in turn and reports what the one that failed left out", async () => {
    const user = setup({
      "/d/Work.enex": reportOf("Evernote", 1, ["w1"], ["This export was imported before: these notes are a second copy."]),
      "/d/Keep": reportOf("Google Keep", 3, ["k1", "k2", "k3"]),
      "/d/Broken.enex": "import: Broken.enex: not a well-formed export (line 4: expected '>')",
      "/d/Notion.zip": reportOf("Notion", 5, []),
    });
    drop({ paths: ["/d/Work.enex", "/d/Keep", "/d/Broken.enex", "/d/Notion.zip"] });
    const confirm = await screen.findByRole("dialog", { name: "Import 4 exports?" });
    const names = within(within(confirm).getByRole("list", { name: "Dropped exports" })).getAllByRole("listitem");
    expect(names.map((li) => li.textContent)).toEqual(["Work.enex", "Keep", "Broken.enex", "Notion.zip"]);
    await user.click(within(confirm).getByRole("button", { name: "Import" }));

    const report = await screen.findByRole("dialog", { name: "Import report" });
    expect(imported().map(([path]) => path)).toEqual(["/d/Work.enex", "/d/Keep", "/d/Broken.enex"]);
    expect(within(report).getByTestId("import-summary").textContent).toBe("Imported 4 notes from Evernote and Google Keep");
    expect(within(report).getByText("This export was imported before: these notes are a second copy.")).toBeTruthy();
    expect(within(report).getByText("Broken.enex was not imported: not a well-formed export (line 4: expected '>'); Notion.zip was not tried")).toBeTruthy();
  });

  it("says why when the only dropped export cannot be read", async () => {
    const user = setup({ "/d/Broken.enex": "import: Broken.enex: not a well-formed export (line 4: expected '>')" });
    drop({ paths: ["/d/Broken.enex"] });
    await user.click(within(await screen.findByRole("dialog", { name: "Import Broken.enex?" })).getByRole("button", { name: "Import" }));
    const failed = await screen.findByRole("dialog", { name: "Nothing was imported" });
    expect(within(failed).getByTestId("import-failure").textContent).toBe("Broken.enex: not a well-formed export (line 4: expected '>')");
  });

  it.each([
    ["no payload", null],
    ["no paths", { paths: [] }],
    ["paths that are not text", { paths: [7, null, ""] }],
  ])("opens nothing for a drop event with %s", async (_case, payload) => {
    setup({});
    drop(payload);
    await act(async () => {});
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("keeps a running import and says so when another export is dropped", async () => {
    let finish!: (report: ImportReport) => void;
    const user = setup(() => new Promise<ImportReport>((resolve) => (finish = resolve)));
    drop({ paths: ["/d/One.enex"] });
    await user.click(within(await screen.findByRole("dialog", { name: "Import One.enex?" })).getByRole("button", { name: "Import" }));
    drop({ paths: ["/d/Two.enex"] });
    await waitFor(() => expect(document.querySelector("[data-sonner-toast]")?.textContent).toBe("An import is running; its progress is at the bottom right"));
    expect(screen.queryByRole("dialog")).toBeNull();
    act(() => finish(reportOf("Evernote", 1, ["o1"])));
    expect(await screen.findByRole("dialog", { name: "Import report" })).toBeTruthy();
    expect(imported()).toEqual([["/d/One.enex", ""]]);
  });
});
