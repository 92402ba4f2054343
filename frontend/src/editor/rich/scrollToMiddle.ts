/** Scrolls the nearest scrolling ancestor so that the range sits in the middle of its view. */
export function scrollToMiddle(range: Range, from: HTMLElement): void {
  const box = range.getBoundingClientRect();
  for (let el: HTMLElement | null = from; el; el = el.parentElement) {
    const { overflowY } = getComputedStyle(el);
    if ((overflowY === "auto" || overflowY === "scroll") && el.scrollHeight > el.clientHeight) {
      const view = el.getBoundingClientRect();
      el.scrollTop += box.top + box.height / 2 - (view.top + view.height / 2);
      return;
    }
  }
  const start = range.startContainer;
  (start.nodeType === 1 ? (start as Element) : start.parentElement)?.scrollIntoView({ block: "center" });
}
