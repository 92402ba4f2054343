import type { Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import type { ConfirmDialog } from "./pages/ConfirmDialog";
import { useCorvella } from "./support/session";

const corvella = useCorvella();

const answers: Array<{ by: string; act(dialog: ConfirmDialog, page: Page): Promise<void>; answer: boolean }> = [
  { by: "a click on OK", act: (dialog) => dialog.ok.click(), answer: true },
  {
    by: "Enter on OK, which takes the focus by itself",
    act: async (dialog, page) => {
      await expect.poll(() => dialog.okHasFocus()).toBe(true);
      await page.keyboard.press("Enter");
    },
    answer: true,
  },
  { by: "a click on Cancel", act: (dialog) => dialog.cancel.click(), answer: false },
  { by: "Escape", act: (_, page) => page.keyboard.press("Escape"), answer: false },
  { by: "a click on the backdrop", act: (dialog) => dialog.clickBackdrop(), answer: false },
];

describe("confirmAction", () => {
  beforeAll(() => corvella.app.waitForApp());

  it.each(answers)("answers $answer on $by", async ({ act, answer }) => {
    const { app } = corvella;
    const dialog = app.confirmDialog;
    const asked = await dialog.ask("Delete this note?");
    expect(await dialog.cancel.textContent()).toBe("Cancel");
    expect(await dialog.ok.textContent()).toBe("OK");
    expect(await app.inOverlay(dialog.root)).toBe(true);
    expect(await app.unmarkedFloatingLayers()).toEqual([]);

    await act(dialog, app.page);

    expect(await asked.answer).toBe(answer);
    await dialog.root.waitFor({ state: "detached" });
  });

  it('asks "Are you sure?" when given no message', async () => {
    const dialog = corvella.app.confirmDialog;
    const asked = await dialog.ask("", "Are you sure?");
    expect(await dialog.message.textContent()).toBe("Are you sure?");
    await dialog.ok.click();
    expect(await asked.answer).toBe(true);
  });

  it("answers an open question with false when a second one is asked", async () => {
    const dialog = corvella.app.confirmDialog;
    const first = await dialog.ask("Empty the trash?");
    const second = await dialog.ask("Delete the board?");

    expect(await first.answer).toBe(false);
    expect(await dialog.root.count()).toBe(1);
    expect(await dialog.message.textContent()).toBe("Delete the board?");

    await dialog.ok.click();
    expect(await second.answer).toBe(true);
    await dialog.root.waitFor({ state: "detached" });
  });
});
