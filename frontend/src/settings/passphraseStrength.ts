/** The fewest characters the host takes for a sync folder's passphrase. */
export const MIN_PASSPHRASE_LENGTH = 10;

export type Strength = "too-short" | "weak" | "fair" | "strong";

/**
 * A rough guess of how hard a passphrase is to guess: its length in
 * characters against the kinds of character it mixes, less for a few
 * characters said again and again. A hint for the user, not a rule.
 */
export function passphraseStrength(passphrase: string): Strength {
  const characters = [...passphrase];
  if (characters.length < MIN_PASSPHRASE_LENGTH) return "too-short";
  let pool = 0;
  if (/[a-z]/.test(passphrase)) pool += 26;
  if (/[A-Z]/.test(passphrase)) pool += 26;
  if (/[0-9]/.test(passphrase)) pool += 10;
  if (/[^A-Za-z0-9]/.test(passphrase)) pool += 33;
  const distinct = new Set(characters).size;
  const effective = Math.min(characters.length, distinct * 2);
  const bits = effective * Math.log2(Math.max(pool, 2));
  if (bits < 60) return "weak";
  if (bits < 90) return "fair";
  return "strong";
}

export function strengthText(strength: Strength): string {
  switch (strength) {
    case "too-short":
      return `At least ${MIN_PASSPHRASE_LENGTH} characters`;
    case "weak":
      return "Weak: a few more words make it much harder to guess";
    case "fair":
      return "Fair: another word or two would make it strong";
    case "strong":
      return "Strong";
  }
}
