// Bound operations over the browser host's HTTP transport, for tests and
// benchmarks that drive a host without a page.
import { Rows } from "./rows.mjs";

/**
 * Calls one operation; resolves its answer or throws its error.
 * @param {{ address: string }} serve
 * @param {string} op
 * @param {...unknown} args
 */
export async function callHost(serve, op, ...args) {
  const url = new URL(serve.address);
  const response = await fetch(new URL("/api/call", url.origin), {
    method: "POST",
    headers: { "Content-Type": "application/json", "X-Corvella-Session": url.searchParams.get("token") ?? "" },
    body: JSON.stringify({ op, args }),
  });
  const answer = await response.json();
  if (!answer.ok) throw new Error(`${op}: ${answer.error}`);
  return answer.result;
}

/**
 * Rows of the host behind `serve`, read and written over HTTP.
 * @param {{ address: string }} serve
 */
export const hostRows = (serve) => new Rows((op, ...args) => callHost(serve, op, ...args));

/**
 * Polls `found` every 250 ms until it answers true; resolves the milliseconds
 * that took, or throws after `timeoutMs`.
 */
export async function arrives(what, found, timeoutMs = 90_000) {
  const start = Date.now();
  while (Date.now() - start < timeoutMs) {
    if (await found()) return Date.now() - start;
    await new Promise((wait) => setTimeout(wait, 250));
  }
  throw new Error(`${what} did not arrive within ${timeoutMs} ms`);
}
