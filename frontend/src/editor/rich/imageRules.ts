// Which files the editor takes as images: the kinds the host's attachment store
// keeps (never SVG, which can carry script), up to its 25 MB limit.

export const MAX_IMAGE_BYTES = 25 * 1024 * 1024;

const KEPT_TYPES: Record<string, string> = {
  "image/png": "png",
  "image/jpeg": "jpg",
  "image/gif": "gif",
  "image/webp": "webp",
  "image/avif": "avif",
  "image/bmp": "bmp",
  "image/x-icon": "ico",
  "image/vnd.microsoft.icon": "ico",
};

interface FileLike {
  name: string;
  type: string;
  size: number;
}

/** The stored extension for a file the editor takes, or null when it is not a kept image. */
export const keptImageExtension = (file: Pick<FileLike, "type">): string | null => KEPT_TYPES[file.type.toLowerCase()] ?? null;

/** Why a file cannot go into a note, in the user's words; null when it can. */
export function imageFileProblem(file: FileLike): string | null {
  const name = file.name || "The file";
  if (!keptImageExtension(file)) return `${name} is not a PNG, JPEG, GIF, WebP, AVIF, BMP or ICO image`;
  if (file.size > MAX_IMAGE_BYTES) return `${name} is larger than 25 MB`;
  return null;
}
