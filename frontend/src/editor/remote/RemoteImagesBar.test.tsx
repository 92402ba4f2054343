import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useRef, useState } from "react";
import { toast } from "sonner";
import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeHost, type FakeHost } from "../../testing/fakeHost";
import { RemoteImagesBar } from "./RemoteImagesBar";
import { hasRemoteImages, pointAtStoredCopies, remoteAddresses } from "./remoteImages";

let fake: FakeHost | undefined;
afterEach(() => {
  fake?.uninstall();
  fake = undefined;
  vi.restoreAllMocks();
});

const remoteNote =
  '<p>Clipped <img src="https://cdn.example/a.png"> and <img src="https://cdn.example/a.png"></p>' +
  '<video poster="http://cdn.example/poster.jpg"></video>' +
  '<div style="color: red; background: url(\'https://cdn.example/bg.gif\') no-repeat">x</div>' +
  '<img src="/attachments/kept.png"><img src="data:image/png;base64,AAAA">';

describe("remote images in markup", () => {
  it.each([
    { markup: remoteNote, remote: true },
    { markup: '<img src="/attachments/a.png">', remote: false },
    { markup: '<img src="data:image/png;base64,AAAA">', remote: false },
    { markup: "<p>see https://example.com/a.png</p>", remote: false },
    { markup: "<img src=HTTP://example.com/a.png>", remote: true },
    { markup: '<table background="http://example.com/t.png"></table>', remote: true },
    { markup: '<span style="background-image:url( http://example.com/b.png )"></span>', remote: true },
  ])("$markup: $remote", ({ markup, remote }) => {
    expect(hasRemoteImages(markup)).toBe(remote);
  });

  it("finds each address once and points every use at its stored copy", () => {
    const root = document.createElement("div");
    root.innerHTML = remoteNote;
    expect(remoteAddresses(root)).toEqual(["https://cdn.example/a.png", "http://cdn.example/poster.jpg", "https://cdn.example/bg.gif"]);

    const changed = pointAtStoredCopies(
      root,
      new Map([
        ["https://cdn.example/a.png", "/attachments/a.png"],
        ["https://cdn.example/bg.gif", "/attachments/bg.gif"],
      ]),
    );
    expect(changed).toHaveLength(3);
    expect([...root.querySelectorAll("img")].map((img) => img.getAttribute("src"))).toEqual([
      "/attachments/a.png",
      "/attachments/a.png",
      "/attachments/kept.png",
      "data:image/png;base64,AAAA",
    ]);
    expect(root.querySelector("div")?.getAttribute("style")).toBe("color: red; background: url('/attachments/bg.gif') no-repeat");
    // What failed to download still points where it did.
    expect(root.querySelector("video")?.getAttribute("poster")).toBe("http://cdn.example/poster.jpg");
  });
});

/** The bar over an editable area that reports its markup the way the editors do. */
function Panel({ initial }: { initial: string }) {
  const frame = useRef<HTMLDivElement>(null);
  const [content, setContent] = useState(initial);
  return (
    <>
      <RemoteImagesBar content={content} frame={frame} />
      <div ref={frame}>
        <div
          contentEditable
          data-testid="editable"
          ref={(node) => {
            if (node && !node.innerHTML) node.innerHTML = initial;
          }}
          onInput={(event) => setContent(event.currentTarget.innerHTML)}
        />
      </div>
    </>
  );
}

describe("RemoteImagesBar", () => {
  it("stays away from notes without remote images", () => {
    render(<Panel initial='<p>hi <img src="/attachments/a.png"></p>' />);
    expect(screen.queryByTestId("remote-images-bar")).toBeNull();
  });

  it("downloads each image once on the click, then leaves the self-contained note", async () => {
    fake = installFakeHost({ DownloadImage: (url) => `/attachments/${String(url).split("/").pop()}` });
    const success = vi.spyOn(toast, "success");
    render(<Panel initial={remoteNote} />);
    expect(screen.getByTestId("remote-images-bar").textContent).toContain("Remote images are blocked to keep this note private");
    expect(fake.calls).toEqual([]);

    await userEvent.click(screen.getByRole("button", { name: "Download into this note" }));

    await waitFor(() => expect(screen.queryByTestId("remote-images-bar")).toBeNull());
    expect(fake.calls.map((c) => c.args[0])).toEqual(["https://cdn.example/a.png", "http://cdn.example/poster.jpg", "https://cdn.example/bg.gif"]);
    const editable = screen.getByTestId("editable");
    expect(editable.innerHTML).not.toMatch(/https?:\/\//);
    expect(editable.querySelector("video")?.getAttribute("poster")).toBe("/attachments/poster.jpg");
    expect(success).toHaveBeenCalledWith("Images saved into this note");
  });

  it("keeps the bar and says how many failed when some downloads fail", async () => {
    fake = installFakeHost({
      DownloadImage: (url) => (String(url).endsWith(".gif") ? Promise.reject(new Error("download image: not an image")) : "/attachments/ok.png"),
    });
    vi.spyOn(console, "error").mockImplementation(() => {});
    const failure = vi.spyOn(toast, "error");
    render(<Panel initial={remoteNote} />);
    const button = screen.getByRole("button", { name: "Download into this note" });
    await userEvent.click(button);

    await waitFor(() => expect(failure).toHaveBeenCalledWith("1 of 3 images could not be downloaded"));
    expect(screen.getByTestId("remote-images-bar")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Download into this note" }).hasAttribute("disabled")).toBe(false);
    expect(screen.getByTestId("editable").innerHTML).toContain("https://cdn.example/bg.gif");
  });
});
