// The one place that touches the web view's local storage. Reads never throw
// (storage can be unavailable or hold anything); writes log what failed.

/** The stored text, or null when there is none or storage cannot be read. */
export function readText(key: string): string | null {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return null;
  }
}

/** Writes a text; false (and a console line) when storage refused it. */
export function writeText(key: string, value: string): boolean {
  try {
    window.localStorage.setItem(key, value);
    return true;
  } catch (thrown) {
    console.error(`Could not store ${key}:`, thrown);
    return false;
  }
}

export function removeStored(key: string): void {
  try {
    window.localStorage.removeItem(key);
  } catch (thrown) {
    console.error(`Could not remove ${key}:`, thrown);
  }
}

/**
 * Reads a JSON record and keeps it only when `isValid` accepts it; anything
 * missing, unreadable or of the wrong shape gives the fallback.
 */
export function readJson<T>(key: string, isValid: (value: unknown) => value is T, fallback: T): T {
  const text = readText(key);
  if (text === null) return fallback;
  try {
    const value: unknown = JSON.parse(text);
    return isValid(value) ? value : fallback;
  } catch {
    return fallback;
  }
}

export function writeJson(key: string, value: unknown): boolean {
  let text: string;
  try {
    text = JSON.stringify(value);
  } catch (thrown) {
    console.error(`Could not encode ${key}:`, thrown);
    return false;
  }
  return writeText(key, text);
}

/** Calls `fn` when another window of the same origin changes the key (or clears storage). */
export function onStoredChange(key: string, fn: () => void): () => void {
  const listener = (event: StorageEvent) => {
    if (event.key === key || event.key === null) fn();
  };
  window.addEventListener("storage", listener);
  return () => window.removeEventListener("storage", listener);
}
