import { DragDropContext } from "@hello-pangea/dnd";
import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import toast from "react-hot-toast";
import { afterEach, describe, expect, it, vi } from "vitest";
import { LOCAL_USER_ID, type FolderRow } from "../data";
import { installFakeHost, type FakeHost } from "../testing/fakeHost";
import { NotebooksSidebar } from "./NotebooksSidebar";

const work = (fields: Partial<FolderRow> = {}): FolderRow => ({
  id: "11111111-1111-4111-8111-111111111111",
  name: "Work",
  user_id: LOCAL_USER_ID,
  created_at: "2026-12-01T10:00:00.000Z",
  position: 0,
  parent_id: null,
  color: null,
  icon: null,
  icon_size: null,
  ...fields,
});

let host: FakeHost;
// The dashboard's toaster needs a layout jsdom lacks; the toast calls are what matters here.
const errors = vi.spyOn(toast, "error");
afterEach(() => {
  errors.mockClear();
  host.uninstall();
});

function show(folder: FolderRow, handlers: Parameters<typeof installFakeHost>[0]) {
  host = installFakeHost(handlers);
  render(
    <DragDropContext onDragEnd={() => {}}>
      <NotebooksSidebar
        folders={[folder]}
        activeFolderId={null}
        counts={new Map()}
        total={0}
        width={240}
        onWidth={() => {}}
        onSelect={() => {}}
        onDelete={() => {}}
        creating={false}
        onCreating={() => {}}
        noteDrag={false}
        dropTarget={null}
        onDropTarget={() => {}}
      />
    </DragDropContext>,
  );
  fireEvent.click(screen.getByRole("button", { name: "Options for Work" }));
  fireEvent.click(screen.getByRole("menuitem", { name: "Change icon" }));
}

/** The values of every folder update the page sent. */
const folderUpdates = () => host.calls.filter((c) => c.op === "DBUpdate" && c.args[0] === "folders").map((c) => JSON.parse(String(c.args[1])));

describe("the icon panel", () => {
  it.each([
    ["stores the size", () => "[]", null],
    ["reports a size it could not store", () => Promise.reject(new Error("update folders: disk full")), "Failed to set icon size"],
  ])("%s", async (_, update, message) => {
    show(work(), { DBUpdate: update });
    expect(screen.getByRole("button", { name: "Small" }).getAttribute("aria-pressed")).toBe("true");
    fireEvent.click(screen.getByRole("button", { name: "Large" }));
    await waitFor(() => expect(folderUpdates()).toEqual([{ icon_size: "lg" }]));
    await waitFor(() => expect(errors.mock.calls.map((c) => c[0])).toEqual(message ? [message] : []));
  });

  it.each([
    ["the stored path", () => "/attachments/abc.jpg", "/attachments/abc.jpg"],
    ["the data URL when the host cannot store it", () => Promise.reject(new Error("file too large (max 25 MB)")), "data:image/jpeg;base64,/9j/"],
  ])("sets an uploaded image as %s", async (_, save, icon) => {
    show(work(), { SaveAttachment: save, DBUpdate: () => "[]" });
    const photo = new File([new Uint8Array([0xff, 0xd8, 0xff])], "Photo.JPG", { type: "image/jpeg" });
    fireEvent.change(screen.getByTestId("icon-file"), { target: { files: [photo] } });
    await waitFor(() => expect(folderUpdates()).toEqual([{ icon }]));
    expect(host.calls.find((c) => c.op === "SaveAttachment")?.args).toEqual(["data:image/jpeg;base64,/9j/", "jpg"]);
  });

  it("offers removal only when an icon is set, and shows the icon in its size", () => {
    show(work({ icon: "/attachments/abc.png", icon_size: "md" }), {});
    expect(screen.getByRole("button", { name: "Medium" }).getAttribute("aria-pressed")).toBe("true");
    expect(screen.getByRole("button", { name: /Remove icon/ })).toBeTruthy();
    const img = screen.getAllByTestId("folder-icon")[0] as HTMLImageElement;
    expect([img.getAttribute("src"), img.style.width]).toEqual(["/attachments/abc.png", "20px"]);
    // An attachment that is gone shows the notebook glyph instead of a broken picture.
    fireEvent.error(img);
    expect(screen.queryByTestId("folder-icon")).toBeNull();
  });
});
