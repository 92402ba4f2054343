export { PasswordPrompt } from "./PasswordPrompt";
export { promptPassword } from "./promptPassword";
export { hashProtectionPassword, passwordMatches } from "./passwordHashing";
export { mayDelete } from "./deletionGuard";
