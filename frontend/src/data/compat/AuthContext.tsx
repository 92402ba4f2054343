import { createContext, useContext, type ReactNode } from "react";
import { localAuthValue, type AuthContextValue } from "./localAuth";

// Defaults to the local user, so a screen rendered without the provider still works.
export const AuthContext = createContext<AuthContextValue>(localAuthValue);

export function AuthProvider({ children }: { children: ReactNode }) {
  return <AuthContext value={localAuthValue}>{children}</AuthContext>;
}

export const useAuth = (): AuthContextValue => useContext(AuthContext);
