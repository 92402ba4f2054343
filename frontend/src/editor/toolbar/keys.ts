/** Where focus goes among the toolbar's buttons for a key; null leaves the key alone. */
export function nextButtonIndex(key: string, shift: boolean, index: number, count: number): number | null {
  if (count === 0) return null;
  switch (key) {
    case "ArrowRight":
    case "ArrowDown":
      return (index + 1) % count;
    case "ArrowLeft":
    case "ArrowUp":
      return (index - 1 + count) % count;
    case "Home":
      return 0;
    case "End":
      return count - 1;
    // Tab runs through the buttons and wraps, so the floating toolbar never drops focus onto the page.
    case "Tab":
      return shift ? (index - 1 + count) % count : (index + 1) % count;
    default:
      return null;
  }
}
