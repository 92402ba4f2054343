/** Polls `check` every 200 ms until it holds; throws `message` after `timeout` ms. */
export async function eventually(check, message, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    if (await check()) return;
    if (Date.now() > end) throw new Error(message);
    await new Promise((r) => setTimeout(r, 200));
  }
}
