import { describe, expect, it } from "vitest";
import { iconExtension, iconShape, iconSizeOf } from "./folderIcons";

describe("a notebook's icon", () => {
  it.each([
    ["/attachments/a.png", { kind: "image", src: "/attachments/a.png" }],
    ["https://example.org/i.png", { kind: "image", src: "https://example.org/i.png" }],
    ["data:image/png;base64,AAAA", { kind: "image", src: "data:image/png;base64,AAAA" }],
    ["🔥", { kind: "text", text: "🔥" }],
    ["", { kind: "none" }],
    [null, { kind: "none" }],
  ])("%s shows as %o", (icon, shape) => {
    expect(iconShape(icon)).toEqual(shape);
  });

  it.each([
    ["sm", 16, 13],
    ["md", 20, 16],
    ["lg", 24, 20],
    [null, 16, 13],
    ["huge", 16, 13],
  ])("size %s: a %i px box, emoji at %i px", (icon_size, box, emoji) => {
    expect(iconSizeOf({ icon_size })).toMatchObject({ box, emoji });
  });

  it.each([
    ["Photo.JPG", "jpg"],
    ["archive.tar.gz", "gz"],
    ["no-extension", "png"],
    ["trailing.", "png"],
  ])("%s is stored as .%s", (name, ext) => {
    expect(iconExtension(name)).toBe(ext);
  });
});
