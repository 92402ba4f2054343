import { describe, expect, it } from "vitest";
import { imageFileProblem, keptImageExtension, MAX_IMAGE_BYTES } from "./imageRules";

describe("image files the editor takes", () => {
  it.each([
    { name: "shot.png", type: "image/png", size: 10, problem: null, extension: "png" },
    { name: "photo.JPG", type: "image/jpeg", size: MAX_IMAGE_BYTES, problem: null, extension: "jpg" },
    { name: "icon.ico", type: "image/vnd.microsoft.icon", size: 10, problem: null, extension: "ico" },
    { name: "big.png", type: "image/png", size: MAX_IMAGE_BYTES + 1, problem: "big.png is larger than 25 MB", extension: "png" },
    { name: "logo.svg", type: "image/svg+xml", size: 10, problem: "logo.svg is not a PNG, JPEG, GIF, WebP, AVIF, BMP or ICO image", extension: null },
    { name: "notes.txt", type: "text/plain", size: 10, problem: "notes.txt is not a PNG, JPEG, GIF, WebP, AVIF, BMP or ICO image", extension: null },
    { name: "", type: "", size: 0, problem: "The file is not a PNG, JPEG, GIF, WebP, AVIF, BMP or ICO image", extension: null },
  ])("$name ($type, $size bytes)", ({ problem, extension, ...file }) => {
    expect(imageFileProblem(file)).toBe(problem);
    expect(keptImageExtension(file)).toBe(extension);
  });
});
