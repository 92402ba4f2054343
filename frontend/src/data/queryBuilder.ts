// A chainable description of one table operation. Nothing runs until the builder
// is executed or awaited; every await runs it again.
import type { Envelope, RowWanted } from "./envelope";
import type { BuiltQuery, Filter, FilterOp, OrderSpec, QueryOp, QueryOptions } from "./queryTypes";
import { runQuery } from "./runQuery";
import type { Readable, RowInput, TableName, Tables } from "./tables";

type Column<T extends TableName> = keyof Tables[T] & string;

type Trim<S extends string> = S extends ` ${infer R}` ? Trim<R> : S extends `${infer R} ` ? Trim<R> : S;
type ColumnNames<S extends string> = S extends `${infer Head},${infer Rest}` ? Trim<Head> | ColumnNames<Rest> : Trim<S>;

/** The row a select of `columns` ("id, title"; "*" for whole rows) answers. */
export type Selected<T extends TableName, S extends string> = "*" extends ColumnNames<S> ? Tables[T] : Pick<Readable<T>, ColumnNames<S> & keyof Readable<T>>;

/** The names of a column list, or null for whole rows ("*", empty or absent). */
export function columnList(columns: string | undefined): string[] | null {
  const names = (columns ?? "").split(",").map((name) => name.trim()).filter(Boolean);
  return names.length === 0 || names.includes("*") ? null : names;
}

/**
 * `Result` is what `data` holds on success: every matching row, or one row
 * once `single()` or `maybeSingle()` was called. `Row` is the row a select
 * answers: whole, or only the columns it named.
 */
export class QueryBuilder<T extends TableName = TableName, Result = Tables[T][], Row = Tables[T]> implements BuiltQuery<T>, PromiseLike<Envelope<Result>> {
  op: QueryOp = "select";
  rows: unknown = null;
  values: Record<string, unknown> | null = null;
  readonly filters: Filter[] = [];
  readonly orderSpecs: OrderSpec[] = [];
  limitN = 0;
  columns: string[] | null = null;
  wantSingle = false;
  wantMaybeSingle = false;
  keep: Pick<QueryOptions, "expected_updated_at" | "keep_version"> = {};

  constructor(readonly table: T) {}

  /**
   * A select reads only the columns named (stored or derived), a whole row for
   * "*" or none. After a write it asks for the written rows, which come back
   * whole. Count options change nothing: `count` is the number of rows.
   */
  select<S extends string = "*">(columns?: S, _options?: unknown): QueryBuilder<T, Selected<T, S>[], Selected<T, S>> {
    this.columns = columnList(columns);
    return this as unknown as QueryBuilder<T, Selected<T, S>[], Selected<T, S>>;
  }

  insert(rows: RowInput<T> | readonly RowInput<T>[]): this {
    this.op = "insert";
    this.rows = rows;
    return this;
  }

  /** The host's key column decides conflicts, so options such as a conflict column are ignored. */
  upsert(rows: RowInput<T> | readonly RowInput<T>[], _options?: unknown): this {
    this.op = "upsert";
    this.rows = rows;
    return this;
  }

  update(values: RowInput<T>): this {
    this.op = "update";
    this.values = values;
    return this;
  }

  delete(): this {
    this.op = "delete";
    return this;
  }

  eq(column: Column<T>, value: unknown): this {
    return this.filter(column, "eq", value);
  }

  neq(column: Column<T>, value: unknown): this {
    return this.filter(column, "neq", value);
  }

  in(column: Column<T>, list: readonly unknown[]): this {
    return this.filter(column, "in", list);
  }

  is(column: Column<T>, value: unknown): this {
    return this.filter(column, "is", value);
  }

  order(column: Column<T>, options?: { ascending?: boolean }): this {
    this.orderSpecs.push({ column, ascending: options?.ascending !== false });
    return this;
  }

  limit(n: number): this {
    this.limitN = n;
    return this;
  }

  /**
   * An update of note text written over the note as stored at `updatedAt`:
   * when the stored note has changed since, the host keeps its text as a version.
   */
  startedFrom(updatedAt: string | null): this {
    this.keep.expected_updated_at = updatedAt;
    return this;
  }

  /** An update of note text that keeps the text it replaces as a version in any case. */
  keepVersion(): this {
    this.keep.keep_version = true;
    return this;
  }

  /** One row; no row at all is the error with code PGRST116. */
  single(): QueryBuilder<T, Row, Row> {
    this.wantSingle = true;
    return this as unknown as QueryBuilder<T, Row, Row>;
  }

  /** One row, or null when there is none. */
  maybeSingle(): QueryBuilder<T, Row | null, Row> {
    this.wantMaybeSingle = true;
    return this as unknown as QueryBuilder<T, Row | null, Row>;
  }

  /** Columns travel only with a select: writes answer whole rows. */
  queryOptions(): QueryOptions {
    const options: QueryOptions = { filters: this.filters, order: this.orderSpecs, limit: this.limitN };
    if (this.op === "select" && this.columns) options.columns = this.columns;
    if (this.op === "update") Object.assign(options, this.keep);
    return options;
  }

  /** The query options text the bridge reads for select, update and delete. */
  optsJSON(): string {
    return JSON.stringify(this.queryOptions());
  }

  /** Which rows the caller asked for; `single` wins when both were called. */
  rowWanted(): RowWanted {
    if (this.wantSingle) return "single";
    return this.wantMaybeSingle ? "maybeSingle" : "all";
  }

  execute(): Promise<Envelope<Result>> {
    return runQuery<Result>(this);
  }

  then<R1 = Envelope<Result>, R2 = never>(
    onFulfilled?: ((envelope: Envelope<Result>) => R1 | PromiseLike<R1>) | null,
    onRejected?: ((reason: unknown) => R2 | PromiseLike<R2>) | null,
  ): Promise<R1 | R2> {
    return this.execute().then(onFulfilled, onRejected);
  }

  private filter(column: Column<T>, op: FilterOp, value: unknown): this {
    this.filters.push({ column, op, value });
    return this;
  }
}
