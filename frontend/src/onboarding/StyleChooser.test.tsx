import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { CustomThemeProvider, DEFAULT_THEME } from "../appearance";
import { installFakeHost, type FakeHost } from "../testing/fakeHost";
import { CHOOSER_SEEN_KEY } from "./flags";
import { StyleChooser } from "./StyleChooser";

let fake: FakeHost | undefined;
afterEach(() => {
  fake?.uninstall();
  localStorage.clear();
  document.documentElement.removeAttribute("style");
});

function mount() {
  fake = installFakeHost({ DBUpdate: () => "[]" });
  render(
    <CustomThemeProvider initialTheme={{ ...DEFAULT_THEME }}>
      <StyleChooser />
    </CustomThemeProvider>,
  );
}

const savedThemes = () => fake?.calls.filter((c) => c.op === "DBUpdate").map((c) => JSON.parse(JSON.parse(String(c.args[1])).theme_params));

describe("StyleChooser", () => {
  it("applies a chosen preset at once, then ends with the texture left at none", async () => {
    mount();
    fireEvent.click(screen.getByTestId("preset-coffee"));
    await waitFor(() => expect(savedThemes()).toEqual([
      { background: "#1a1008", sidebar: "#2d1c0d", text: "#fef3c7", accent: "#d97706", fontFamily: "Arial, Helvetica, sans-serif", checkboxSize: 1, checkboxStyle: "square" },
    ]));
    expect(document.documentElement.style.getPropertyValue("--primary")).toBe("32 94.6% 43.7%");

    fireEvent.click(screen.getByTestId("chooser-done"));
    expect(screen.queryByTestId("style-chooser")).toBeNull();
    expect(localStorage.getItem(CHOOSER_SEEN_KEY)).toBe("true");
    expect(JSON.parse(localStorage.getItem("note_texture_settings") ?? "{}")).toEqual({ textureId: "none", opacity: 0.35, blendMode: "overlay" });
  });

  it.each(["chooser-manual", "chooser-close"])("ends at once through %s without touching the theme", (button) => {
    mount();
    fireEvent.click(screen.getByTestId(button));
    expect(screen.queryByTestId("style-chooser")).toBeNull();
    expect(localStorage.getItem(CHOOSER_SEEN_KEY)).toBe("true");
    expect(savedThemes()).toEqual([]);
  });

  it("stays away once any value is stored", () => {
    localStorage.setItem(CHOOSER_SEEN_KEY, "false");
    mount();
    expect(screen.queryByTestId("style-chooser")).toBeNull();
  });
});
