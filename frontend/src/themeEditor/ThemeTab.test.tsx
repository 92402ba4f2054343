import { act, fireEvent, render, screen } from "@testing-library/react";
import { toast } from "sonner";
import { afterEach, describe, expect, it, vi } from "vitest";
import { CustomThemeProvider, DEFAULT_THEME, useTheme, type ThemeSettings } from "../appearance";
import { installFakeHost, type FakeHost } from "../testing/fakeHost";
import { MainToaster } from "../shell";
import { ThemeTab } from "./ThemeTab";

let fake: FakeHost | undefined;
afterEach(() => {
  toast.dismiss();
  fake?.uninstall();
  vi.unstubAllGlobals();
  localStorage.clear();
});

function mount(initial: ThemeSettings) {
  fake = installFakeHost({ DBUpdate: () => "[]" });
  const seen: { theme?: ThemeSettings } = {};
  function Probe() {
    seen.theme = useTheme().theme;
    return null;
  }
  render(
    <CustomThemeProvider initialTheme={initial}>
      <ThemeTab />
      <Probe />
      <MainToaster />
    </CustomThemeProvider>,
  );
  return () => seen.theme;
}

const importCode = (code: string) => {
  fireEvent.click(screen.getByTestId("theme-import"));
  fireEvent.change(screen.getByTestId("theme-import-code"), { target: { value: code } });
  fireEvent.click(screen.getByTestId("theme-import-apply"));
};

describe("ThemeTab", () => {
  it.each([
    ["#12ab", "#FF9500"],
    ["orange", "#FF9500"],
    ["#12AB9F", "#12AB9F"],
  ])("a colour typed as %s leaves the accent at %s", (typed, accent) => {
    const theme = mount({ ...DEFAULT_THEME });
    fireEvent.change(screen.getByTestId("theme-accent-field"), { target: { value: typed } });
    expect(theme()?.accent).toBe(accent);
  });

  it("copies the theme's code, and importing it after a reset brings the theme back", async () => {
    const writeText = vi.fn(() => Promise.resolve());
    vi.stubGlobal("navigator", { clipboard: { writeText } });
    const custom = { ...DEFAULT_THEME, accent: "#3b82f6", background: "#0a1628", fontFamily: "Lora, serif", checkboxStyle: "round" as const };
    const theme = mount(custom);
    fireEvent.click(screen.getByTestId("theme-copy-code"));
    await screen.findByText("Theme code copied to clipboard!");
    const code = String(writeText.mock.calls[0]?.at(0));

    act(() => fireEvent.click(screen.getByTestId("theme-reset")));
    await screen.findByText("Theme reset to defaults");
    expect(theme()).toEqual(DEFAULT_THEME);

    importCode(code);
    expect(theme()).toEqual(custom);
    expect(screen.queryByTestId("theme-import-code")).toBeNull();
  });

  it("refuses a bad code and changes nothing", async () => {
    const theme = mount({ ...DEFAULT_THEME });
    importCode(btoa(JSON.stringify({ bg: "#000000", sb: "#111111", tx: "#ffffff", ac: "orange" })));
    await screen.findByText("Invalid theme code");
    expect(theme()).toEqual(DEFAULT_THEME);
    expect(screen.getByTestId("theme-import-code")).toBeTruthy();
  });

  it("saves the current theme to My Themes and applies it from there", async () => {
    const theme = mount({ ...DEFAULT_THEME, accent: "#ff0000" });
    fireEvent.click(screen.getByTestId("my-themes-add"));
    fireEvent.click(screen.getByTestId("my-themes-save"));
    await screen.findByText("Please enter a name for the theme");
    fireEvent.change(screen.getByTestId("my-themes-name"), { target: { value: "  Red " } });
    fireEvent.click(screen.getByTestId("my-themes-save"));
    await screen.findByText("Theme saved to My Themes");

    fireEvent.change(screen.getByTestId("theme-accent-field"), { target: { value: "#00ff00" } });
    fireEvent.click(screen.getByRole("button", { name: "Red" }));
    expect(theme()?.accent).toBe("#ff0000");
  });
});
