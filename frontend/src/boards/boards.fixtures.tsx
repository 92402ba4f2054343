// A board in memory behind the table host, and the boards view drawn over it,
// for tests that drive the view as a user does.
import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { vi } from "vitest";
import { LOCAL_USER_ID, type BoardRow, type ColumnRow, type NoteRow, type TaskRow } from "../data";
import { note as noteRecord } from "../notes/notes.fixtures";
import { installTableHost, type TableHost } from "../testing/tableHost";
import { BoardsView } from "./BoardsView";

// The whole view is drawn for every keystroke; a busy runner needs more than the default.
vi.setConfig({ testTimeout: 30_000 });

// jsdom measures nothing; the view only needs the observer to exist.
globalThis.ResizeObserver ??= class {
  observe() {}
  unobserve() {}
  disconnect() {}
};

const id = (n: number) => `00000000-0000-4000-9000-${String(n).padStart(12, "0")}`;
export const BOARD = id(1);
export const [TODO, DOING, DONE] = [id(11), id(12), id(13)];

export const board = (extra: Partial<BoardRow> = {}): BoardRow => ({ id: BOARD, name: "Work", user_id: LOCAL_USER_ID, created_at: "2026-01-01T00:00:00Z", updated_at: null, icon: null, ...extra });

export const column = (columnId: string, name: string, position: number, extra: Partial<ColumnRow> = {}): ColumnRow => ({
  id: columnId,
  name,
  emoji: "📝",
  position,
  user_id: LOCAL_USER_ID,
  is_default: false,
  color_hex: null,
  board_id: BOARD,
  created_at: "2026-01-01T00:00:00Z",
  wip_limit: null,
  ...extra,
});

export const threeColumns = () => [column(TODO, "To Do", 0), column(DOING, "In Progress", 1, { emoji: "⚙️" }), column(DONE, "Done", 2, { emoji: "✅" })];

let cards = 100;
export const task = (text: string, columnId = TODO, extra: Partial<TaskRow> = {}): TaskRow => ({
  id: id(++cards),
  text,
  completed: columnId === DONE,
  user_id: LOCAL_USER_ID,
  created_at: "2026-02-01T00:00:00Z",
  position: cards,
  column_id: columnId,
  is_deleted: false,
  linked_note_id: null,
  description: null,
  due_date: null,
  checklist: null,
  labels: null,
  is_archived: false,
  ...extra,
});

export const note = (noteId: string, title: string, extra: Partial<NoteRow> = {}): NoteRow =>
  noteRecord(noteId, { title, created_at: "2026-01-01T00:00:00Z", ...extra });

export interface BoardTables {
  boards?: BoardRow[];
  columns?: ColumnRow[];
  tasks?: TaskRow[];
  notes?: NoteRow[];
  sortMode?: string | undefined;
  /** Runs on the host before the view mounts (to hold answers); the view's first cards are then not awaited. */
  prepare?: (host: TableHost) => void;
  /** Operations the host answers with an error for as long as they are in this list. */
  fail?: string[];
  /** Drawn around the view (a theme, a toaster). */
  wrapper?: React.JSXElementConstructor<{ children: React.ReactNode }>;
}

/** The open boards view over these tables; resolves once the cards are drawn. */
export async function showBoards({ boards = [board()], columns = threeColumns(), tasks = [], notes = [], sortMode, prepare, fail = [], wrapper }: BoardTables = {}) {
  const tables = {
    kanban_boards: boards,
    kanban_columns: columns,
    tasks,
    notes,
    user_settings: sortMode ? [{ id: "s", user_id: LOCAL_USER_ID, encryption_key_created: false, sort_mode: sortMode }] : [],
  };
  const host: TableHost = installTableHost(tables, {}, fail);
  prepare?.(host);
  const user = userEvent.setup({ delay: null });
  const view = render(<BoardsView open onOpen={() => {}} onClose={() => {}} />, wrapper ? { wrapper } : {});
  if (columns.length > 0) await screen.findAllByTestId("board-column");
  if (!prepare && tasks.some((t) => !t.is_archived)) await screen.findAllByTestId("task-card");
  return { host, user, view };
}

export const columnNamed = (name: string) => screen.getByRole("region", { name });
export const cardNamed = (text: string) => screen.getAllByTestId("task-card").find((c) => within(c).queryByText(text) !== null)!;
