/** Polls `check` every 200 ms until it holds; throws `message` after `timeout` ms. */
export async function eventually(check, message, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    if (await check()) return;
    if (Date.now() > end) throw new Error(message);
    await new Promise((r) => setTimeout(r, 200));
  }
}

/** Like `eventually`, but resolves whether `check` came to hold within `timeout` ms instead of throwing. */
export async function eventuallyTrue(check, timeout) {
  const end = Date.now() + timeout;
  for (;;) {
    if (await check()) return true;
    if (Date.now() > end) return false;
    await new Promise((r) => setTimeout(r, 200));
  }
}
