import { fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { readTextureSettings, TEXTURE_SETTINGS_KEY } from "./settings";
import { TextureLayer } from "./TextureLayer";
import { TexturePicker } from "./TexturePicker";
import { useTextureSettings } from "./useTextureSettings";

afterEach(() => localStorage.clear());

function PickerWithLayer() {
  const [settings, change] = useTextureSettings();
  return (
    <>
      <TexturePicker settings={settings} onChange={change} />
      <div data-testid="area">
        <TextureLayer />
      </div>
    </>
  );
}

describe("TexturePicker", () => {
  it("stores each choice, redraws the layer, and keeps opacity and blend through No texture", () => {
    localStorage.setItem(TEXTURE_SETTINGS_KEY, '{"textureId":"kraft","opacity":0.5,"blendMode":"multiply"}');
    render(<PickerWithLayer />);
    expect(screen.getByTestId("texture-layer").dataset.textureId).toBe("kraft");

    fireEvent.click(screen.getByTestId("texture-none"));
    expect(screen.queryByTestId("texture-layer")).toBeNull();
    expect(screen.getByTestId("texture-opacity").matches(":disabled")).toBe(true);

    fireEvent.click(screen.getByTestId("texture-moon"));
    expect(readTextureSettings()).toEqual({ textureId: "moon", opacity: 0.5, blendMode: "multiply" });
    const layer = screen.getByTestId("texture-layer");
    expect(layer.style.backgroundImage).toContain("/textures/Moon%20texture.jpg");
    expect(layer.style.mixBlendMode).toBe("multiply");

    fireEvent.change(screen.getByTestId("texture-opacity"), { target: { value: "0.27" } });
    fireEvent.click(screen.getByTestId("blend-color-dodge"));
    expect(screen.getByTestId("texture-opacity-value").textContent).toBe("27%");
    expect(readTextureSettings()).toEqual({ textureId: "moon", opacity: 0.27, blendMode: "color-dodge" });
    expect(screen.getByTestId("texture-layer").style.opacity).toBe("0.27");
  });
});
