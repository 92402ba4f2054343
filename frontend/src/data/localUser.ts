// The app has exactly one user, created by the host when it opens the database.
// Anything that would ask "who is signed in" gets this record.

export const LOCAL_USER_ID = "00000000-0000-4000-8000-000000000001";

// Must match the email the host writes into the profile row.
export const LOCAL_USER_EMAIL = "local@corvella.invalid";

export interface LocalUser {
  readonly id: string;
  readonly email: string;
  readonly user_metadata: Readonly<Record<string, never>>;
  readonly app_metadata: Readonly<Record<string, never>>;
  readonly aud: "local";
  readonly created_at: string;
}

export const localUser: LocalUser = Object.freeze({
  id: LOCAL_USER_ID,
  email: LOCAL_USER_EMAIL,
  user_metadata: Object.freeze({}),
  app_metadata: Object.freeze({}),
  aud: "local",
  created_at: "1970-01-01T00:00:00.000Z",
});
