// The first-run style chooser and tour count as seen. Plain JavaScript so the
// benchmarks, which run under bare Node, can pass it too:
//   await page.addInitScript(markGuidesSeen);   // before the first goto
export function markGuidesSeen() {
  localStorage.setItem("hasSeenThemeOnboarding", "true");
  localStorage.setItem("hasSeenOnboarding", "true");
}
