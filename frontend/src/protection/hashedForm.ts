// The protection password's stored form: 32 hex digits of salt, "$", 64 hex
// digits of digest. The digest is SHA-256 over salt + UTF-8 password, then
// SHA-256 of the 32-byte result again 100,000 times, as the app lock does.
import { sha256 } from "@noble/hashes/sha2.js";
import { bytesToHex, hexToBytes, utf8ToBytes } from "@noble/hashes/utils.js";

export const HASH_ROUNDS = 100_000;
const SALT_BYTES = 16;
const HASHED_FORM = /^([0-9a-f]{32})\$([0-9a-f]{64})$/;

export function digestHex(salt: Uint8Array, password: string): string {
  const first = new Uint8Array(salt.length + utf8ToBytes(password).length);
  first.set(salt);
  first.set(utf8ToBytes(password), salt.length);
  let digest = sha256(first);
  for (let i = 0; i < HASH_ROUNDS; i++) digest = sha256(digest);
  return bytesToHex(digest);
}

/** The stored form of a new password; the salt is random unless given. */
export function hashPassword(password: string, salt: Uint8Array = crypto.getRandomValues(new Uint8Array(SALT_BYTES))): string {
  return `${bytesToHex(salt)}$${digestHex(salt, password)}`;
}

export const isHashedForm = (stored: string): boolean => HASHED_FORM.test(stored);

/**
 * Whether an answer opens a stored password. Earlier versions stored the
 * password itself; anything not in the hashed form is compared as it is.
 */
export function matchesStored(answer: string, stored: string): boolean {
  const parts = HASHED_FORM.exec(stored);
  if (!parts) return answer === stored;
  return digestHex(hexToBytes(parts[1]!), answer) === parts[2];
}
