import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { renderHook } from "@testing-library/react";
import { installFakeHost, type FakeHost } from "../testing/fakeHost";
import { IDLE_LOCK_KEY, idleLockLabel, readIdleLockMinutes, stepIdleLockMinutes, useIdleLock } from "./idleLock";

let host: FakeHost | null = null;
beforeEach(() => {
  vi.useFakeTimers();
  localStorage.clear();
});
afterEach(() => {
  host?.uninstall();
  vi.useRealTimers();
});

describe("the idle lock's setting", () => {
  it.each([
    [null, 0],
    ["15", 15],
    ["7", 0],
    ["soon", 0],
    ["-5", 0],
  ])("reads %s as %i minutes", (stored, minutes) => {
    if (stored !== null) localStorage.setItem(IDLE_LOCK_KEY, stored);
    expect(readIdleLockMinutes()).toBe(minutes);
  });

  it("steps through the choices, stores each and wraps round to off", () => {
    const seen = [0];
    for (let i = 0; i < 5; i++) seen.push(stepIdleLockMinutes(seen.at(-1)!));
    expect(seen).toEqual([0, 5, 15, 30, 60, 0]);
    expect(stepIdleLockMinutes(15)).toBe(30);
    expect(readIdleLockMinutes()).toBe(30);
    expect([idleLockLabel(0), idleLockLabel(5)]).toEqual(["Off", "After 5 minutes without use"]);
  });
});

describe("useIdleLock", () => {
  const mount = (hasLock: boolean) => {
    const lock = vi.fn();
    host = installFakeHost({ HasAppLock: () => hasLock, LockNow: lock });
    renderHook(() => useIdleLock());
    return lock;
  };

  it("locks once the chosen minutes pass without use, and use starts the count again", async () => {
    localStorage.setItem(IDLE_LOCK_KEY, "5");
    const lock = mount(true);
    await vi.advanceTimersByTimeAsync(4 * 60_000);
    window.dispatchEvent(new KeyboardEvent("keydown", { key: "a" }));
    await vi.advanceTimersByTimeAsync(4 * 60_000);
    expect(lock).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(60_000 + 15_000);
    expect(lock).toHaveBeenCalledTimes(1);
  });

  it.each([
    ["off", null, true],
    ["set but no lock", "5", false],
  ])("does nothing when %s", async (_name, stored, hasLock) => {
    if (stored) localStorage.setItem(IDLE_LOCK_KEY, stored);
    const lock = mount(hasLock);
    await vi.advanceTimersByTimeAsync(90 * 60_000);
    expect(lock).not.toHaveBeenCalled();
  });

  it("a choice made in Settings counts from the next check", async () => {
    const lock = mount(true);
    await vi.advanceTimersByTimeAsync(20 * 60_000);
    localStorage.setItem(IDLE_LOCK_KEY, "15");
    await vi.advanceTimersByTimeAsync(15_000);
    expect(lock).toHaveBeenCalledTimes(1);
  });
});
