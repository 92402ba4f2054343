// Encrypts nothing: encrypt and decrypt return the text they are given, a key is
// never kept or exported, and every key check succeeds. Notes are stored as typed.

export interface KeyCheck {
  success: boolean;
  message: string;
}

const localKeyCheck = (): KeyCheck => ({ success: true, message: "Local storage - encryption disabled" });

export class EncryptionService {
  async initialize(_key?: string): Promise<boolean> {
    return true;
  }

  async exportKey(): Promise<string | null> {
    return null;
  }

  async encrypt(text: string): Promise<string> {
    return text;
  }

  async decrypt(text: string): Promise<string> {
    return text;
  }

  async verifyKey(_key?: string): Promise<KeyCheck> {
    return localKeyCheck();
  }

  async verifyKeyForCurrentUser(_key?: string): Promise<KeyCheck> {
    return localKeyCheck();
  }

  isInitialized(): boolean {
    return true;
  }

  clearKey(): void {}
}

export const encryptionService = new EncryptionService();
