// Made outside this code base, with Python's hashlib:
//   python3 -c "import hashlib; s=bytes.fromhex('00112233445566778899aabbccddeeff')
//   for pw in ['correct horse','pässwörd ✓']:
//     d=hashlib.sha256(s+pw.encode()).digest()
//     for _ in range(100000): d=hashlib.sha256(d).digest()
//     print(repr(pw), s.hex()+'$'+d.hex())"
export const VECTOR_SALT = "00112233445566778899aabbccddeeff";

export const hashVectors: readonly { password: string; stored: string }[] = [
  { password: "correct horse", stored: `${VECTOR_SALT}$fd33a2c4d2c9ad5a1bd8443356b8471756f558abbc00defd7da141bfee71649b` },
  { password: "pässwörd ✓", stored: `${VECTOR_SALT}$3617ffa5d538fd6bc8fe5e46e42e8668cf6d7e2b62f80265af9a812964ab5482` },
];
