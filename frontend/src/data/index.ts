export { dataClient } from "./client";
export { QueryBuilder } from "./queryBuilder";
export type { Filter, FilterOp, OrderSpec, QueryOp, QueryOptions } from "./queryTypes";
export { type BatchAnswers } from "./batch";
export { NO_SINGLE_ROW_CODE, type DataError, type Envelope, type Row } from "./envelope";
export { LOCAL_USER_EMAIL, LOCAL_USER_ID, localUser, type LocalUser } from "./localUser";
export { auth, type LocalSession } from "./auth";
export { AuthContext, AuthProvider, useAuth } from "./AuthContext";
export { localAuthValue, type AuthContextValue } from "./localAuth";
export { EncryptionService, encryptionService, type KeyCheck } from "./encryptionService";
export { EncryptionContext, EncryptionProvider, useEncryption } from "./EncryptionContext";
export { makeEncryptionValue, type EncryptionContextValue } from "./encryptionValue";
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
