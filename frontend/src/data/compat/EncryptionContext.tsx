import { createContext, useContext, type ReactNode } from "react";
import { encryptionService } from "./encryptionService";
import { makeEncryptionValue, type EncryptionContextValue } from "./encryptionValue";

const localEncryptionValue = makeEncryptionValue(encryptionService);

export const EncryptionContext = createContext<EncryptionContextValue>(localEncryptionValue);

export function EncryptionProvider({ children }: { children: ReactNode }) {
  return <EncryptionContext value={localEncryptionValue}>{children}</EncryptionContext>;
}

export const useEncryption = (): EncryptionContextValue => useContext(EncryptionContext);
