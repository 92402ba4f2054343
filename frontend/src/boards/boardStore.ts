// The boards' and columns' reads and writes, each one data-client call or batch.
import { dataClient, localUser, type BoardRow, type ColumnRow } from "../data";
import { DEFAULT_COLUMNS } from "./columnRules";
import { runWrites } from "./boardWrites";

const user = () => localUser.id;

export const selectBoards = () => dataClient.from("kanban_boards").select("*").eq("user_id", user()).order("created_at", { ascending: true });

/** The board's id when it is still stored (another machine's delete may have taken it). */
export const selectBoardId = (id: string) => dataClient.from("kanban_boards").select("id").eq("id", id).maybeSingle();

export const insertBoard = (name: string) => dataClient.from("kanban_boards").insert({ name, user_id: user() }).select().single();

export const updateBoardRow = (id: string, values: Partial<Pick<BoardRow, "name" | "icon">>) =>
  dataClient.from("kanban_boards").update(values).eq("id", id);

/** The board, its columns and every card in them (archived ones too), all or nothing. */
export async function removeBoard(id: string): Promise<boolean> {
  const { data, error } = await dataClient.from("kanban_columns").select("id").eq("board_id", id);
  if (error) return false;
  const columnIds = (data ?? []).map((c) => c.id);
  const writes = columnIds.length
    ? [dataClient.from("tasks").delete().in("column_id", columnIds), dataClient.from("kanban_columns").delete().eq("board_id", id)]
    : [];
  return !(await runWrites([...writes, dataClient.from("kanban_boards").delete().eq("id", id)])).error;
}

export const selectColumns = (boardId: string) =>
  dataClient.from("kanban_columns").select("*").eq("user_id", user()).eq("board_id", boardId).order("position", { ascending: true });

export const insertDefaultColumns = (boardId: string) =>
  dataClient.from("kanban_columns").insert(DEFAULT_COLUMNS.map((c) => ({ ...c, user_id: user(), board_id: boardId })));

export const insertColumn = (boardId: string, name: string, emoji: string, position: number) =>
  dataClient.from("kanban_columns").insert({ name, emoji, position, user_id: user(), board_id: boardId, is_default: false }).select().single();

export type ColumnChanges = Partial<Pick<ColumnRow, "name" | "emoji" | "wip_limit" | "position">>;

export const updateColumnRow = (id: string, changes: ColumnChanges) => dataClient.from("kanban_columns").update(changes).eq("id", id);

/** The column goes with its cards: kept, they would be invisible yet searchable and exported. */
export async function removeColumn(id: string): Promise<boolean> {
  const writes = [dataClient.from("tasks").delete().eq("column_id", id), dataClient.from("kanban_columns").delete().eq("id", id)];
  return !(await runWrites(writes)).error;
}

/** Every column's position, as one batch. */
export async function writeColumnPositions(list: readonly { id: string; position: number }[]): Promise<boolean> {
  return !(await runWrites(list.map(({ id, position }) => updateColumnRow(id, { position })))).error;
}
