import { act, render, screen } from "@testing-library/react";
import { toast } from "sonner";
import { afterEach, describe, expect, it, vi } from "vitest";
import { MainToaster } from "../shell";
import { installFakeHost, type FakeHandler, type FakeHost } from "../testing/fakeHost";
import { CustomThemeProvider, useTheme, type ThemeContextValue } from "./CustomThemeProvider";
import { DEFAULT_THEME, hslTriple, THEME_CACHE_KEY, type ThemeSettings } from "./theme";

let fake: FakeHost | undefined;
afterEach(() => {
  toast.dismiss();
  fake?.uninstall();
  vi.useRealTimers();
  localStorage.clear();
  document.documentElement.removeAttribute("style");
});

/** Renders the provider and hands back its live context value. */
function mount(initialTheme: ThemeSettings | null, update: FakeHandler = () => "[]") {
  fake = installFakeHost({ DBUpdate: update });
  const seen: { current?: ThemeContextValue } = {};
  function Probe() {
    seen.current = useTheme();
    return null;
  }
  render(
    <>
      <CustomThemeProvider initialTheme={initialTheme}>
        <Probe />
      </CustomThemeProvider>
      <MainToaster />
    </>,
  );
  return () => seen.current as ThemeContextValue;
}

const saves = () => fake?.calls.filter((c) => c.op === "DBUpdate").map((c) => JSON.parse(String(c.args[1])).theme_params);
const rootProperty = (name: string) => document.documentElement.style.getPropertyValue(name);

describe("CustomThemeProvider", () => {
  it.each<{ from: string; stored: ThemeSettings | null; cached?: string; starts: ThemeSettings }>([
    { from: "the stored record", stored: { accent: "#00ff00" }, cached: '{"accent":"#0000ff"}', starts: { accent: "#00ff00" } },
    { from: "the cache when nothing is stored", stored: null, cached: '{"accent":"#0000ff"}', starts: { accent: "#0000ff" } },
    { from: "the defaults when the cache is unreadable", stored: null, cached: "{not json", starts: DEFAULT_THEME },
    { from: "the defaults when the cache is not a record", stored: null, cached: "[1,2]", starts: DEFAULT_THEME },
    { from: "the defaults with no cache", stored: null, starts: DEFAULT_THEME },
  ])("starts from $from, applies it and caches it", ({ stored, cached, starts }) => {
    if (cached !== undefined) localStorage.setItem(THEME_CACHE_KEY, cached);
    const theme = mount(stored);
    expect(theme().theme).toEqual(starts);
    expect(rootProperty("--primary")).toBe(hslTriple(starts.accent ?? ""));
    expect(JSON.parse(localStorage.getItem(THEME_CACHE_KEY) ?? "null")).toEqual(starts);
  });

  it("applies updates at once and saves only the last of a burst, 1 s after it", async () => {
    vi.useFakeTimers();
    const theme = mount({ ...DEFAULT_THEME });
    act(() => theme().updateThemeSettings({ accent: "#ff0000" }));
    await act(() => vi.advanceTimersByTimeAsync(900));
    act(() => theme().updateThemeSettings({ checkboxStyle: "round" }));
    expect(rootProperty("--primary")).toBe("0 100% 50%");
    expect(rootProperty("--checkbox-radius")).toBe("9999px");

    await act(() => vi.advanceTimersByTimeAsync(999));
    expect(saves()).toEqual([]);
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(saves()).toEqual([JSON.stringify({ ...DEFAULT_THEME, accent: "#ff0000", checkboxStyle: "round" })]);
  });

  it("applyTheme replaces and saves at once; resetTheme goes back to the defaults", async () => {
    const theme = mount({ accent: "#00ff00" });
    act(() => theme().applyTheme({ accent: "#0000ff", text: "#000000" }));
    await screen.findByText("Theme applied successfully");
    expect(theme().theme).toEqual({ accent: "#0000ff", text: "#000000" });

    act(() => theme().resetTheme());
    await screen.findByText("Theme reset to defaults");
    expect(theme().theme).toEqual(DEFAULT_THEME);
    expect(saves()).toEqual([JSON.stringify({ accent: "#0000ff", text: "#000000" }), JSON.stringify(DEFAULT_THEME)]);
  });

  it("keeps a theme whose save failed applied and cached, and says so", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const theme = mount(null, () => Promise.reject(new Error("disk full")));
    act(() => theme().applyTheme({ accent: "#00ff00" }));
    await screen.findByText("Failed to save theme settings");
    expect(rootProperty("--primary")).toBe("120 100% 50%");
    expect(JSON.parse(localStorage.getItem(THEME_CACHE_KEY) ?? "null")).toEqual({ accent: "#00ff00" });
    expect(theme().isSaving).toBe(false);
  });

  it("refuses to be read outside the provider", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    function Orphan() {
      useTheme();
      return null;
    }
    expect(() => render(<Orphan />)).toThrow("useTheme must be used within a CustomThemeProvider");
  });
});
