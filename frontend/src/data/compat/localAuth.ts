// The auth context's value: always the local user, never loading.
import { localUser, type LocalUser } from "../localUser";

export interface AuthContextValue {
  user: LocalUser;
  loading: boolean;
  signOut(): Promise<void>;
  signIn(email?: string, password?: string): Promise<{ error: null }>;
  signUp(email?: string, password?: string): Promise<{ error: null }>;
  signInWithGoogle(): Promise<{ error: null }>;
}

const nothingToDo = async () => ({ error: null });

export const localAuthValue: AuthContextValue = {
  user: localUser,
  loading: false,
  signOut: async () => {},
  signIn: nothingToDo,
  signUp: nothingToDo,
  signInWithGoogle: nothingToDo,
};
