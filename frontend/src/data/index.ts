export { dataClient } from "./client";
export { QueryBuilder } from "./queryBuilder";
export type { Filter, FilterOp, OrderSpec, QueryOp, QueryOptions } from "./queryTypes";
export { type BatchAnswers } from "./batch";
export { NO_SINGLE_ROW_CODE, type DataError, type Envelope, type Row } from "./envelope";
export { LOCAL_USER_EMAIL, LOCAL_USER_ID, localUser, type LocalUser } from "./localUser";
export {
  AuthContext,
  AuthProvider,
  EncryptionContext,
  EncryptionProvider,
  EncryptionService,
  auth,
  encryptionService,
  localAuthValue,
  makeEncryptionValue,
  useAuth,
  useEncryption,
  type AuthContextValue,
  type EncryptionContextValue,
  type KeyCheck,
  type LocalSession,
} from "./compat";
export { loadThemeParams, saveThemeParams } from "./appearance";
export { HOME_PATH, currentPath, currentQuery, router, subscribeLocation } from "./router";
export { useLocationPath, useLocationQuery } from "./useLocation";
export type { Selected } from "./queryBuilder";
export type {
  BoardRow,
  ColumnRow,
  Flag,
  FolderRow,
  NoteRow,
  NoteVersionRow,
  ProfileRow,
  ReminderRow,
  RowInput,
  TableName,
  Tables,
  TaskRow,
  UserSettingsRow,
} from "./tables";
export { isUuid, newId } from "./ids";
