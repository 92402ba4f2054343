// One row type per table, as the query bridge returns rows. The registry's
// boolean columns arrive as true/false; every other integer flag (the notes'
// and tasks' `is_deleted` among them) arrives as the number 0 or 1.

export type Flag = 0 | 1;

export interface NoteRow {
  id: string;
  title: string;
  content: string;
  user_id: string;
  pinned: boolean;
  created_at: string;
  updated_at: string | null;
  position: number;
  folder_id: string | null;
  is_protected: boolean;
  password: string | null;
  is_deleted: Flag;
  deleted_at: string | null;
  /** JSON text of an array of tag names, "[]" for none; read it with the tags feature's parser. */
  tags: string;
}

export interface NoteVersionRow {
  id: string;
  note_id: string;
  title: string;
  content: string;
  created_at: string;
}

export interface FolderRow {
  id: string;
  name: string;
  user_id: string;
  created_at: string;
  position: number;
  parent_id: string | null;
  color: string | null;
  icon: string | null;
  icon_size: string | null;
}

export interface TaskRow {
  id: string;
  text: string;
  completed: boolean;
  user_id: string;
  created_at: string;
  position: number;
  column_id: string | null;
  is_deleted: boolean;
  linked_note_id: string | null;
  description: string | null;
  due_date: string | null;
  checklist: string | null;
  labels: string | null;
  is_archived: boolean;
}

export interface BoardRow {
  id: string;
  name: string;
  user_id: string;
  created_at: string;
  updated_at: string | null;
  icon: string | null;
}

export interface ColumnRow {
  id: string;
  name: string;
  emoji: string | null;
  position: number;
  user_id: string;
  is_default: boolean;
  color_hex: string | null;
  board_id: string | null;
  created_at: string | null;
  wip_limit: number | null;
}

export interface ReminderRow {
  id: string;
  text: string;
  date: string;
  time: string;
  completed: boolean;
  user_id: string;
  repeat: "none" | "daily" | "weekly" | "monthly";
  notified_at: string | null;
}

export interface ProfileRow {
  id: string;
  email: string | null;
  has_seen_onboarding: boolean;
  theme_params: string | null;
}

export interface UserSettingsRow {
  id: string;
  user_id: string;
  encryption_key_created: boolean;
  sort_mode: string | null;
}

export interface Tables {
  notes: NoteRow;
  note_versions: NoteVersionRow;
  folders: FolderRow;
  tasks: TaskRow;
  kanban_boards: BoardRow;
  kanban_columns: ColumnRow;
  reminders: ReminderRow;
  profiles: ProfileRow;
  user_settings: UserSettingsRow;
}

export type TableName = keyof Tables;

/**
 * Columns the host works out from stored ones when a select names them:
 * never written, filtered or ordered by. A note's `preview` is one line of its
 * content as text, up to 200 characters, character references as stored.
 */
export interface DerivedColumns {
  notes: { preview: string };
}

/** What a select may name for a table: its stored columns and those it derives. */
export type Readable<T extends TableName> = Tables[T] & (T extends keyof DerivedColumns ? DerivedColumns[T] : unknown);

/**
 * What a write may carry. Values are loose on purpose where the bridge binds
 * them: `is_deleted` is written as true/false and stored as 1/0.
 */
export type RowInput<T extends TableName> = {
  [K in keyof Tables[T]]?: Tables[T][K] | (Tables[T][K] extends Flag ? boolean : never);
};
