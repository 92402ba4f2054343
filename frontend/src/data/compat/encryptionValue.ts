// The encryption context's value, built from a service so the fallback to the
// plain text can be exercised with any service.
import type { EncryptionService } from "./encryptionService";

type TextTransform = Pick<EncryptionService, "encrypt" | "decrypt">;

export interface EncryptionContextValue {
  isEncryptionEnabled: boolean;
  isEncryptionInitialized: boolean;
  showEncryptionModal(): void;
  encryptData(text: string): Promise<string>;
  decryptData(text: string): Promise<string>;
}

export function makeEncryptionValue(service: TextTransform): EncryptionContextValue {
  return {
    isEncryptionEnabled: false,
    isEncryptionInitialized: true,
    showEncryptionModal: () => {},
    encryptData: async (text) => (await service.encrypt(text)) ?? text,
    decryptData: async (text) => (await service.decrypt(text)) ?? text,
  };
}
