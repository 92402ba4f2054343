// Reading and writing rows straight through the host's bridge, for setting up
// and checking what the UI did. Every suite uses this one shape; it takes a
// caller `call(op, ...args)` that resolves the operation's answer or rejects
// with the host's error: the browser page's (`app.rows`), the HTTP transport's
// for a host without a page (`hostRows`), or the real window's (`page.rows`).
import { readFileSync } from "node:fs";

// The real-window suite and the benches run in plain Node, which cannot import
// the UI's TypeScript: the id is read from the UI's own constant instead.
const localUserSource = readFileSync(new URL("../../src/data/localUser.ts", import.meta.url), "utf8");
const localUserId = /export const LOCAL_USER_ID = "([^"]+)"/.exec(localUserSource)?.[1];
if (!localUserId) throw new Error("src/data/localUser.ts no longer defines LOCAL_USER_ID as a literal");

/** The one local user every row belongs to. */
export const LOCAL_USER_ID = localUserId;

/**
 * Options that pick the rows whose columns equal `where`'s values, in `order`.
 * @param {Record<string, unknown>} [where]
 * @param {Array<{ column: string, ascending: boolean }>} [order]
 */
export function whereEqual(where = {}, order = []) {
  const filters = Object.entries(where).map(([column, value]) => ({ column, op: "eq", value }));
  return JSON.stringify({ filters, order, limit: 0 });
}

/** @typedef {(op: string, ...args: unknown[]) => Promise<unknown>} HostCaller */

export class Rows {
  /** @param {HostCaller} call */
  constructor(call) {
    /** @private */
    this.call = call;
  }

  /**
   * The rows of `table` whose columns equal `where`'s values, in `order`.
   * @template [T=any]
   * @param {string} table
   * @param {Record<string, unknown>} [where]
   * @param {Array<{ column: string, ascending: boolean }>} [order]
   * @returns {Promise<T[]>}
   */
  async select(table, where = {}, order = []) {
    return JSON.parse(/** @type {string} */ (await this.call("DBSelect", table, whereEqual(where, order))));
  }

  /**
   * Inserts `rows` and resolves them as stored.
   * @template [T=any]
   * @param {string} table
   * @param {object[]} rows
   * @returns {Promise<T[]>}
   */
  async insert(table, rows) {
    return JSON.parse(/** @type {string} */ (await this.call("DBInsert", table, JSON.stringify(rows))));
  }

  /**
   * Sets `values` on the rows whose columns equal `where`'s values.
   * @param {string} table
   * @param {object} values
   * @param {Record<string, unknown>} where
   * @returns {Promise<void>}
   */
  async update(table, values, where) {
    await this.call("DBUpdate", table, JSON.stringify(values), whereEqual(where));
  }

  /**
   * Makes every stored version of a note look `minutes` older, as if the clock had moved on.
   * @param {string} noteId
   * @param {number} minutes
   * @returns {Promise<void>}
   */
  async ageVersions(noteId, minutes) {
    /** @type {Array<{ id: string, created_at: string }>} */
    const versions = await this.select("note_versions", { note_id: noteId });
    for (const v of versions) {
      const older = new Date(Date.parse(v.created_at) - minutes * 60_000).toISOString().replace(/\.\d{3}Z$/, "Z");
      await this.update("note_versions", { created_at: older }, { id: v.id });
    }
  }
}
