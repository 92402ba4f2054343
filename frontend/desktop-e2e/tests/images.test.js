// Images into a note in the real window: a PNG another program offers on the X
// clipboard is pasted with Ctrl+V, and a file chosen in the desktop's open
// dialog by Insert image… (Ctrl+Shift+I); each is stored as an attachment and shown.
import assert from "node:assert/strict";
import { execFileSync, spawn, spawnSync } from "node:child_process";
import { existsSync, readdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { Key } from "selenium-webdriver";
import { byTestId, openReadyApp } from "../lib/corvella_page.js";
import { eventually } from "../lib/eventually.js";
import { freshEnvironment, hookLimit } from "../lib/session.js";
import { findWindows } from "../lib/x11.js";

const binary = process.env.CORVELLA_BINARY;
const patience = 30000;

// A 2x2 PNG, opaque red: small enough to write out here, real enough for GDK to decode.
const PNG = Buffer.from(
  "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEElEQVR4nGP4z8AARAwQCgAf7gP9i18U1AAAAABJRU5ErkJggg==",
  "base64",
);

const clipboardTargets = () =>
  spawnSync("xclip", ["-selection", "clipboard", "-t", "TARGETS", "-o"], { encoding: "utf8" }).stdout ?? "";

/**
 * Chooses `path` in the open dialog titled `title`: a typed "/" opens its
 * location field. Keys sent while the dialog is still being built can be
 * lost, so the path is typed again, over what arrived, until the dialog closes.
 */
async function chooseInOpenDialog(title, path) {
  let ids = [];
  await eventually(async () => (ids = await findWindows(title, { visibleOnly: true })).length > 0, `the "${title}" dialog never opened`);
  const xdotool = (...args) => execFileSync("xdotool", args);
  const closed = async () => (await findWindows(title, { visibleOnly: true })).length === 0;
  for (let attempt = 0; attempt < 5 && !(await closed()); attempt++) {
    // Without a window manager the keyboard goes where the focus is put.
    xdotool("windowfocus", "--sync", String(ids[0]));
    if (attempt > 0) xdotool("key", "ctrl+a", "BackSpace");
    xdotool("type", "--delay", "20", path);
    xdotool("key", "Return");
    await eventually(closed, "", 3000).catch(() => {});
  }
  assert.ok(await closed(), `the "${title}" dialog took no path`);
}

describe("images in the real window", () => {
  let fresh;
  let session;
  let page;
  let offer;

  before(async () => {
    fresh = freshEnvironment();
    ({ session, page } = await openReadyApp(binary, fresh.env, patience));
  }, hookLimit);

  after(async () => {
    offer?.kill();
    await session?.stop();
  }, hookLimit);

  it("pastes a PNG from the desktop clipboard as a stored attachment", async () => {
    const file = join(fresh.root, "shot.png");
    writeFileSync(file, PNG);
    // xclip keeps serving the clipboard in the foreground until it is ended.
    offer = spawn("xclip", ["-quiet", "-selection", "clipboard", "-t", "image/png", "-i", file], { stdio: "ignore" });
    await eventually(() => clipboardTargets().includes("image/png"), "xclip never offered the image");

    await (await page.find(byTestId("new-note"))).click();
    const title = await page.find(byTestId("note-title-input"));
    await title.click();
    await title.sendKeys("Screenshot");
    const editor = await page.find(byTestId("rich-editor"));
    await editor.click();
    await editor.sendKeys("Before ");
    await page.chord(Key.CONTROL, "v");

    // Shown: the image loads from the app's own attachment address.
    const shown = () =>
      session.driver.executeScript(`
        const img = document.querySelector('[data-testid="rich-editor"] img');
        return img && img.complete ? { src: img.getAttribute("src"), width: img.naturalWidth } : null;`);
    await eventually(async () => (await shown())?.width === 2, "the pasted image was never shown");
    const { src } = await shown();
    assert.match(src, /^\/attachments\/[0-9a-f-]{36}\.png$/);

    // Stored: the file in the data folder's attachments, and the note's content pointing at it.
    const attachments = join(fresh.env.XDG_CONFIG_HOME, "Corvella", "attachments");
    assert.ok(existsSync(join(attachments, src.slice("/attachments/".length))), `no ${src} in ${readdirSync(attachments)}`);
    await page.chord(Key.CONTROL, "s");
    await eventually(async () => {
      const notes = await page.rows.select("notes");
      return notes.some((n) => n.title === "Screenshot" && n.content.includes(`src="${src}"`));
    }, "the note was never stored with the image");
  });

  it("inserts an image chosen in the desktop's open dialog", async () => {
    const file = join(fresh.root, "chosen.png");
    writeFileSync(file, PNG);
    const editor = await page.find(byTestId("rich-editor"));
    await editor.click();
    await page.chord(Key.CONTROL, Key.SHIFT, "i");
    await chooseInOpenDialog("Insert image", file);
    const sources = () =>
      session.driver.executeScript(`
        return [...document.querySelectorAll('[data-testid="rich-editor"] img')]
          .filter((img) => img.complete && img.naturalWidth === 2).map((img) => img.getAttribute("src"));`);
    await eventually(async () => (await sources()).length === 2, "the chosen image was never shown");
    const [, chosen] = await sources();
    assert.match(chosen, /^\/attachments\/[0-9a-f-]{36}\.png$/);
    assert.ok(existsSync(join(fresh.env.XDG_CONFIG_HOME, "Corvella", "attachments", chosen.slice("/attachments/".length))));
  });
});
