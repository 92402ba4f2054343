// Several writes that belong together. They run one after another and stop at
// the first failure; this is where they become one transaction once the bridge
// can take a batch.
import type { DataError, QueryBuilder, TableName } from "../data";

export type Write = QueryBuilder<TableName, unknown>;

export async function runWrites(writes: readonly Write[]): Promise<{ error: DataError | null }> {
  for (const write of writes) {
    const { error } = await write;
    if (error) return { error };
  }
  return { error: null };
}
