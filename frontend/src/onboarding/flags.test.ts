import { afterEach, describe, expect, it, vi } from "vitest";
import { LOCAL_USER_ID } from "../data";
import { installFakeHost, type FakeHandler, type FakeHost } from "../testing/fakeHost";
import { chooserSeen, CHOOSER_SEEN_KEY, markTourSeen, shouldRunTour, TOUR_SEEN_KEY } from "./flags";

let fake: FakeHost | undefined;
afterEach(() => {
  fake?.uninstall();
  localStorage.clear();
  vi.restoreAllMocks();
});

const noPause = () => Promise.resolve();
const row = (seen: boolean) => () => JSON.stringify([{ id: "u", has_seen_onboarding: seen }]);
const selects = () => fake?.calls.filter((c) => c.op === "DBSelect").length;

describe("first-run flags", () => {
  it.each([
    [null, false],
    ["true", true],
    ["false", true],
    ["", true],
  ])("the chooser counts as seen with %j stored: %s", (stored, seen) => {
    if (stored !== null) localStorage.setItem(CHOOSER_SEEN_KEY, stored);
    expect(chooserSeen()).toBe(seen);
  });

  it.each<[string, string | null, FakeHandler, boolean, number, string | null]>([
    ["the local flag alone stops it", "true", row(false), false, 0, "true"],
    ["a local value other than true does not", "yes", row(false), true, 1, "yes"],
    ["the profile's flag stops it and restores the local one", null, row(true), false, 1, "true"],
    ["a profile that says unseen runs it", null, row(false), true, 1, null],
    ["three failed reads run it", null, () => Promise.reject(new Error("busy")), true, 3, null],
    ["three reads with no row run it", null, () => "[]", true, 3, null],
  ])("%s", async (_case, local, select, runs, reads, localAfter) => {
    if (local !== null) localStorage.setItem(TOUR_SEEN_KEY, local);
    fake = installFakeHost({ DBSelect: select });
    expect(await shouldRunTour(noPause)).toBe(runs);
    expect(selects()).toBe(reads);
    expect(localStorage.getItem(TOUR_SEEN_KEY)).toBe(localAfter);
  });

  it("marks the tour seen locally even when the profile write fails", async () => {
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    fake = installFakeHost({ DBUpsert: () => Promise.reject(new Error("read-only")) });
    await markTourSeen();
    expect(localStorage.getItem(TOUR_SEEN_KEY)).toBe("true");
    expect(JSON.parse(String(fake.calls[0]?.args[1]))).toEqual({ id: LOCAL_USER_ID, has_seen_onboarding: true });
    expect(logged).toHaveBeenCalled();
  });
});
