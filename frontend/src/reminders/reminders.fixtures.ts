// A reminders table behind the fake host's query bridge, for the panel's tests.
import { LOCAL_USER_ID, type ReminderRow } from "../data";
import { installFakeHost, type FakeHost } from "../testing/fakeHost";

interface Filter {
  column: string;
  value: unknown;
}

const matches = (row: ReminderRow, optionsJson: unknown) =>
  (JSON.parse(String(optionsJson)) as { filters: Filter[] }).filters.every(
    (f) => (row as unknown as Record<string, unknown>)[f.column] === f.value,
  );

export function reminder(id: string, date: string, time: string, extra: Partial<ReminderRow> = {}): ReminderRow {
  return { id, text: `Reminder ${id}`, date, time, completed: false, user_id: LOCAL_USER_ID, repeat: "none", notified_at: null, ...extra };
}

/** `fail` names operations that answer with an error. */
export function installReminderHost(rows: ReminderRow[], fail: string[] = []): FakeHost & { table: { rows: ReminderRow[] } } {
  const table = { rows: [...rows] };
  let next = 0;
  const guard = (op: string) => {
    if (fail.includes(op)) throw new Error("database is locked");
  };
  const fake = installFakeHost({
    DBSelect: (_t, options) => {
      guard("DBSelect");
      return JSON.stringify(table.rows.filter((r) => matches(r, options)));
    },
    DBInsert: (_t, rowsJson) => {
      guard("DBInsert");
      const added = [JSON.parse(String(rowsJson)) as ReminderRow | ReminderRow[]].flat().map((r) => ({ ...r, notified_at: r.notified_at ?? null, id: `new${++next}` }));
      table.rows.push(...added);
      return JSON.stringify(added);
    },
    DBUpdate: (_t, valuesJson, options) => {
      guard("DBUpdate");
      const values = JSON.parse(String(valuesJson)) as Partial<ReminderRow>;
      table.rows = table.rows.map((r) => (matches(r, options) ? { ...r, ...values } : r));
      return "[]";
    },
    DBDelete: (_t, options) => {
      guard("DBDelete");
      table.rows = table.rows.filter((r) => !matches(r, options));
      return "[]";
    },
  });
  return { ...fake, table };
}
