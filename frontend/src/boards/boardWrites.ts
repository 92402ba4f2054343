// Several writes that belong together, stored in one transaction: all or none.
import { dataClient, type DataError, type QueryBuilder, type TableName } from "../data";

export type Write = QueryBuilder<TableName, unknown>;

export async function runWrites(writes: readonly Write[]): Promise<{ error: DataError | null }> {
  const { error } = await dataClient.batch(writes);
  return { error };
}
