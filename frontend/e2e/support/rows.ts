// Reading and writing rows straight through the host's bridge, for setting up
// and checking what the UI did.
import type { CorvellaPage } from "../pages/CorvellaPage";

export const LOCAL_USER = "00000000-0000-4000-8000-000000000001";

type Filter = { column: string; op: string; value: unknown };
const eq = (column: string, value: unknown): Filter => ({ column, op: "eq", value });

export class Rows {
  constructor(private readonly app: CorvellaPage) {}

  async select<T>(table: string, filters: Record<string, unknown> = {}): Promise<T[]> {
    const options = { filters: Object.entries(filters).map(([c, v]) => eq(c, v)), order: [], limit: 0 };
    return JSON.parse(await this.app.call<string>("DBSelect", table, JSON.stringify(options)));
  }

  async insert<T>(table: string, rows: object[]): Promise<T[]> {
    return JSON.parse(await this.app.call<string>("DBInsert", table, JSON.stringify(rows)));
  }

  async update(table: string, values: object, filters: Record<string, unknown>): Promise<void> {
    const options = { filters: Object.entries(filters).map(([c, v]) => eq(c, v)), order: [], limit: 0 };
    await this.app.call("DBUpdate", table, JSON.stringify(values), JSON.stringify(options));
  }

  /** Makes every stored version of a note look `minutes` older, as if the clock had moved on. */
  async ageVersions(noteId: string, minutes: number): Promise<void> {
    for (const v of await this.select<{ id: string; created_at: string }>("note_versions", { note_id: noteId })) {
      const older = new Date(Date.parse(v.created_at) - minutes * 60_000).toISOString().replace(/\.\d{3}Z$/, "Z");
      await this.update("note_versions", { created_at: older }, { id: v.id });
    }
  }
}

/** Marks the page so a later check can tell whether it was reloaded since. */
export async function markPage(app: CorvellaPage): Promise<void> {
  await app.page.evaluate(() => Object.assign(window, { e2eMark: true }));
}

export async function pageWasReloaded(app: CorvellaPage): Promise<boolean> {
  return app.page.evaluate(() => !("e2eMark" in window));
}
