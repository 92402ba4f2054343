import { fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { TextureTool } from "./TextureTool";

afterEach(() => localStorage.clear());

describe("TextureTool", () => {
  it("opens the compact picker, stores a choice, and closes on a press outside", () => {
    render(<TextureTool />);
    const button = screen.getByRole("button", { name: "Change Background Texture" });
    fireEvent.click(button);
    expect(screen.getByRole("dialog", { name: "Note Texture Overlay" })).toBeTruthy();
    expect(screen.getByTestId("texture-wall").style.width).toBe("60px");

    fireEvent.click(screen.getByTestId("texture-wall"));
    expect(JSON.parse(localStorage.getItem("note_texture_settings") ?? "{}").textureId).toBe("wall");
    expect(button.querySelector("span")?.style.backgroundImage).toContain("Wall%20texture.jpg");

    fireEvent.pointerDown(document.body);
    expect(screen.queryByTestId("note-texture-popover")).toBeNull();
  });
});
