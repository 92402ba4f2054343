import { afterEach, describe, expect, it, vi } from "vitest";
import { onUiEvent } from "../shell";
import { DEFAULT_TEXTURE_SETTINGS, readTextureSettings, saveTextureSettings, TEXTURE_SETTINGS_KEY } from "./settings";

afterEach(() => localStorage.clear());

describe("texture settings", () => {
  it.each([
    ["nothing stored", null, DEFAULT_TEXTURE_SETTINGS],
    ["only a texture", '{"textureId":"moon"}', { textureId: "moon", opacity: 0.35, blendMode: "overlay" }],
    ["a full record", '{"textureId":"wall","opacity":0,"blendMode":"multiply"}', { textureId: "wall", opacity: 0, blendMode: "multiply" }],
    ["unreadable text", "{moon", DEFAULT_TEXTURE_SETTINGS],
    ["an array", '["moon"]', DEFAULT_TEXTURE_SETTINGS],
    ["an unknown texture", '{"textureId":"marble","opacity":0.5}', { ...DEFAULT_TEXTURE_SETTINGS, opacity: 0.5 }],
    ["an opacity out of range", '{"textureId":"kraft","opacity":7}', { ...DEFAULT_TEXTURE_SETTINGS, textureId: "kraft" }],
    ["an opacity as text", '{"opacity":"0.9"}', DEFAULT_TEXTURE_SETTINGS],
    ["a blend mode not offered", '{"blendMode":"difference"}', DEFAULT_TEXTURE_SETTINGS],
    ["a style injection as blend mode", '{"blendMode":"overlay; background:red"}', DEFAULT_TEXTURE_SETTINGS],
  ])("reads %s", (_case, stored, expected) => {
    if (stored !== null) localStorage.setItem(TEXTURE_SETTINGS_KEY, stored);
    expect(readTextureSettings()).toEqual(expected);
  });

  it("stores a change and announces it to every view", () => {
    const heard = vi.fn();
    const stop = onUiEvent("texture-settings-changed", heard);
    const next = { textureId: "petal", opacity: 0.6, blendMode: "soft-light" as const };
    saveTextureSettings(next);
    stop();
    expect(heard).toHaveBeenCalledWith(next);
    expect(readTextureSettings()).toEqual(next);
  });
});
