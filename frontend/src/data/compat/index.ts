// Sign-in and encryption as a program with accounts would have them. The data
// layer's contract keeps them for callers that expect them; no screen uses
// them: the shell mounts the two providers, and every call answers as the
// local user with the text unchanged.
export { auth, type LocalSession } from "./auth";
export { AuthContext, AuthProvider, useAuth } from "./AuthContext";
export { localAuthValue, type AuthContextValue } from "./localAuth";
export { EncryptionService, encryptionService, type KeyCheck } from "./encryptionService";
export { EncryptionContext, EncryptionProvider, useEncryption } from "./EncryptionContext";
export { makeEncryptionValue, type EncryptionContextValue } from "./encryptionValue";
