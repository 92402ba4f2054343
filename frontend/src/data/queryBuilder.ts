// A chainable description of one table operation. Nothing runs until the builder
// is executed or awaited; every await runs it again.
import type { Envelope, Row, RowWanted } from "./envelope";
import { runQuery } from "./runQuery";

export type QueryOp = "select" | "insert" | "upsert" | "update" | "delete";
export type FilterOp = "eq" | "neq" | "in" | "is";

export interface Filter {
  column: string;
  op: FilterOp;
  value: unknown;
}

export interface OrderSpec {
  column: string;
  ascending: boolean;
}

export class QueryBuilder<T = Row> implements PromiseLike<Envelope<T>> {
  op: QueryOp = "select";
  rows: unknown = null;
  values: Record<string, unknown> | null = null;
  readonly filters: Filter[] = [];
  readonly orderSpecs: OrderSpec[] = [];
  limitN = 0;
  wantSingle = false;
  wantMaybeSingle = false;

  constructor(readonly table: string) {}

  /** The bridge always returns whole rows, so the column list and options change nothing. */
  select(_columns?: string, _options?: unknown): this {
    return this;
  }

  insert(rows: object | readonly object[]): this {
    this.op = "insert";
    this.rows = rows;
    return this;
  }

  /** The host's key column decides conflicts, so options such as a conflict column are ignored. */
  upsert(rows: object | readonly object[], _options?: unknown): this {
    this.op = "upsert";
    this.rows = rows;
    return this;
  }

  update(values: Record<string, unknown>): this {
    this.op = "update";
    this.values = values;
    return this;
  }

  delete(): this {
    this.op = "delete";
    return this;
  }

  eq(column: string, value: unknown): this {
    return this.filter(column, "eq", value);
  }

  neq(column: string, value: unknown): this {
    return this.filter(column, "neq", value);
  }

  in(column: string, list: readonly unknown[]): this {
    return this.filter(column, "in", list);
  }

  is(column: string, value: unknown): this {
    return this.filter(column, "is", value);
  }

  order(column: string, options?: { ascending?: boolean }): this {
    this.orderSpecs.push({ column, ascending: options?.ascending !== false });
    return this;
  }

  limit(n: number): this {
    this.limitN = n;
    return this;
  }

  single(): this {
    this.wantSingle = true;
    return this;
  }

  maybeSingle(): this {
    this.wantMaybeSingle = true;
    return this;
  }

  /** The query options text the bridge reads for select, update and delete. */
  optsJSON(): string {
    return JSON.stringify({ filters: this.filters, order: this.orderSpecs, limit: this.limitN });
  }

  /** Which rows the caller asked for; `single` wins when both were called. */
  rowWanted(): RowWanted {
    if (this.wantSingle) return "single";
    return this.wantMaybeSingle ? "maybeSingle" : "all";
  }

  execute(): Promise<Envelope<T>> {
    return runQuery(this);
  }

  then<R1 = Envelope<T>, R2 = never>(
    onFulfilled?: ((envelope: Envelope<T>) => R1 | PromiseLike<R1>) | null,
    onRejected?: ((reason: unknown) => R2 | PromiseLike<R2>) | null,
  ): Promise<R1 | R2> {
    return this.execute().then(onFulfilled, onRejected);
  }

  private filter(column: string, op: FilterOp, value: unknown): this {
    this.filters.push({ column, op, value });
    return this;
  }
}
