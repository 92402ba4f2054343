// What every query resolves to. Queries never reject: a failure is an envelope too,
// so screens check `error` (and `error.code` for a missing single row).

export interface DataError {
  message: string;
  code?: string;
}

/** A row as the bridge returns it: callers narrow the values they read. */
export type Row = Record<string, unknown>;

export interface Envelope<T = Row> {
  data: T | null;
  error: DataError | null;
  count: number | null;
  status: 200 | 406 | 500;
  statusText: "OK" | "Not Acceptable" | "Internal Error";
}

export type RowWanted = "all" | "single" | "maybeSingle";

export const NO_SINGLE_ROW_CODE = "PGRST116";

export const noSingleRowEnvelope = (): Envelope => ({
  data: null,
  error: { code: NO_SINGLE_ROW_CODE, message: "JSON object requested, multiple (or no) rows returned" },
  count: null,
  status: 406,
  statusText: "Not Acceptable",
});

export const failureEnvelope = (message: string): Envelope => ({
  data: null,
  error: { message },
  count: null,
  status: 500,
  statusText: "Internal Error",
});

/** Wraps the bridge's parsed answer. Several rows for a single row are not an error: the first wins. */
export function successEnvelope(parsed: unknown, wanted: RowWanted): Envelope<unknown> {
  let data = parsed;
  if (wanted !== "all" && Array.isArray(parsed)) {
    if (parsed.length === 0) {
      if (wanted === "single") return noSingleRowEnvelope();
      data = null;
    } else {
      data = parsed[0];
    }
  }
  return {
    data,
    error: null,
    count: Array.isArray(data) ? data.length : null,
    status: 200,
    statusText: "OK",
  };
}

/** The host rejects with an Error carrying its own text; anything else is taken as best we can. */
export function failureMessage(thrown: unknown): string {
  if (typeof thrown === "string") return thrown;
  const message = (thrown as { message?: unknown } | null | undefined)?.message;
  return typeof message === "string" && message !== "" ? message : "local database error";
}
