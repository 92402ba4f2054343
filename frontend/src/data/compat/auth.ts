// Sign-in calls for a program without accounts: every call succeeds as the local user.
import { localUser, type LocalUser } from "../localUser";

export interface LocalSession {
  user: LocalUser;
  access_token: "local";
  refresh_token: "local";
}

const signedIn = async () => ({ data: { user: localUser }, error: null });

export const auth = {
  getUser: signedIn,
  getSession: async () => ({
    data: { session: { user: localUser, access_token: "local", refresh_token: "local" } as LocalSession },
    error: null,
  }),
  /** Nobody ever signs in or out, so the callback is never called. */
  onAuthStateChange: (_callback: (...args: unknown[]) => void) => ({
    data: { subscription: { unsubscribe: () => {} } },
  }),
  signInWithPassword: (_credentials?: unknown) => signedIn(),
  signUp: (_credentials?: unknown) => signedIn(),
  signInWithOAuth: async (_options?: unknown) => ({ data: {}, error: null }),
  signOut: async () => ({ error: null }),
} as const;
