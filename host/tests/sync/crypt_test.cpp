// Sealing and opening a folder file, the key file, the recovery code.
#include <gtest/gtest.h>

#include <string>

#include "sync/key_file.h"
#include "sync/recovery_code.h"
#include "sync/sealed_file.h"

namespace corvella {
namespace {

SecretBytes key() {
  return randomSecret(kFolderKeyBytes);
}

// Bytes that are not a repetition, so a chunk cut anywhere is told apart.
std::string bytesOf(std::size_t size) {
  std::string out(size, '\0');
  for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<char>((i * 131 + i / 7) & 0xff);
  return out;
}

TEST(CryptSealTest, OpensWhatItSealedAtEverySizeAroundAChunk) {
  SecretBytes k = key();
  for (std::size_t size : {0, 1, 65535, 65536, 65537, 3 * 65536 + 5}) {
    std::string plain = bytesOf(size);
    std::string sealed = sealFile(k, "attachment", "a.png", plain);
    EXPECT_EQ(sealed.size(), sealedSize(size)) << size;
    EXPECT_TRUE(looksSealed(sealed));
    if (size > 64) EXPECT_EQ(sealed.find(plain.substr(0, 64)), std::string::npos) << size;
    auto opened = openSealedFile(k, "attachment", "a.png", sealed);
    ASSERT_TRUE(opened.ok()) << size << ": " << opened.error().message;
    EXPECT_EQ(*opened, plain) << size;
  }
}

TEST(CryptSealTest, RefusesEveryAlteredFile) {
  SecretBytes k = key(), other = key();
  const std::string plain = bytesOf(2 * 65536 + 100);
  const std::string sealed = sealFile(k, "change", "m1/3.changeset", plain);
  const std::size_t chunkBytes = 65536 + 17;
  const std::size_t body = kSealedMagic.size() + 24;
  std::string flipped = sealed;
  flipped[sealed.size() / 2] ^= 0x01;
  std::string flippedHeader = sealed;
  flippedHeader[kSealedMagic.size() + 3] ^= 0x40;
  std::string swappedChunks =
      sealed.substr(0, body) + sealed.substr(body + chunkBytes, chunkBytes) +
      sealed.substr(body, chunkBytes) + sealed.substr(body + 2 * chunkBytes);
  struct Case {
    const char* what;
    std::string bytes;
    const SecretBytes& key;
    std::string kind, name;
  } cases[] = {
      {"a byte changed", flipped, k, "change", "m1/3.changeset"},
      {"the stream header changed", flippedHeader, k, "change", "m1/3.changeset"},
      {"two chunks swapped", swappedChunks, k, "change", "m1/3.changeset"},
      {"cut after a whole chunk", sealed.substr(0, body + chunkBytes), k, "change",
       "m1/3.changeset"},
      {"cut inside the last chunk", sealed.substr(0, sealed.size() - 5), k, "change",
       "m1/3.changeset"},
      {"cut to its header", sealed.substr(0, body), k, "change", "m1/3.changeset"},
      {"run on past the end", sealed + "x", k, "change", "m1/3.changeset"},
      {"renamed", sealed, k, "change", "m1/4.changeset"},
      {"moved to another machine", sealed, k, "change", "m2/3.changeset"},
      {"taken for another kind", sealed, k, "device", "m1/3.changeset"},
      {"another key", sealed, other, "change", "m1/3.changeset"},
      {"plain", plain, k, "change", "m1/3.changeset"},
  };
  for (const Case& c : cases) {
    auto opened = openSealedFile(c.key, c.kind, c.name, c.bytes);
    ASSERT_FALSE(opened.ok()) << c.what;
    EXPECT_EQ(opened.error().kind, ErrorKind::kDamaged) << c.what;
  }
}

TEST(RecoveryCodeTest, ReadsBackAsTypedInAnyCaseAndSpacing) {
  RecoveryCode code = newRecoveryCode();
  ASSERT_EQ(code.text.size(), 8u * 5 + 7);
  EXPECT_EQ(code.text.find_first_not_of("0123456789ABCDEFGHJKMNPQRSTVWXYZ-"), std::string::npos);
  std::string lower;
  for (char c : code.text) lower += c == '-' ? ' ' : static_cast<char>(std::tolower(c));
  for (const std::string& typed : {code.text, lower}) {
    auto read = readRecoveryCode(typed);
    ASSERT_TRUE(read.ok()) << typed << ": " << read.error().message;
    EXPECT_TRUE(read->equals(code.secret));
  }
  // The letters people mistake for digits count as them.
  SecretBytes zeros(kRecoveryCodeBytes);
  std::string text = formatRecoveryCode(zeros);
  ASSERT_EQ(text.substr(0, 4), "0000");
  text[0] = 'O';
  text[1] = 'o';
  auto read = readRecoveryCode(text);
  ASSERT_TRUE(read.ok()) << read.error().message;
  EXPECT_TRUE(read->equals(zeros));
}

TEST(RecoveryCodeTest, NamesTheGroupOfATypoOrASwap) {
  for (int trial = 0; trial < 20; ++trial) {
    RecoveryCode code = newRecoveryCode();
    for (int group = 0; group < kRecoveryCodeGroups; ++group) {
      for (int at = 0; at < 5; ++at) {
        std::string typo = code.text;
        char& c = typo[group * 6 + at];
        c = c == 'Z' ? 'Y' : c == '9' ? 'A' : static_cast<char>(c + 1);
        if (c == 'I' || c == 'L' || c == 'O' || c == 'U') ++c;
        auto read = readRecoveryCode(typo);
        ASSERT_FALSE(read.ok()) << typo;
        EXPECT_EQ(read.error().message, "That recovery code has a mistake in group " +
                                            std::to_string(group + 1) + " of 8")
            << typo;
      }
    }
    // Two whole groups swapped: the group's place is in its check.
    std::string swapped = code.text;
    std::string first = swapped.substr(0, 5), second = swapped.substr(6, 5);
    if (first == second) continue;
    swapped.replace(0, 5, second);
    swapped.replace(6, 5, first);
    EXPECT_FALSE(readRecoveryCode(swapped).ok()) << swapped;
  }
  EXPECT_FALSE(readRecoveryCode("ABCD").ok());
  EXPECT_FALSE(looksLikeRecoveryCode("correct horse battery staple"));
}

class KeyFileTest : public ::testing::Test {
 protected:
  static constexpr const char* kPassphrase = "a long passphrase";
  void SetUp() override {
    auto made = makeFolderKey(kPassphrase, KdfCost::interactive());
    ASSERT_TRUE(made.ok()) << made.error().message;
    made_ = std::make_unique<NewFolderKey>(std::move(*made));
  }
  std::unique_ptr<NewFolderKey> made_;
};

TEST_F(KeyFileTest, ThePassphraseAndTheRecoveryCodeEachOpenItAfterTheRoundTrip) {
  auto file = decodeKeyFile(encodeKeyFile(made_->file));
  ASSERT_TRUE(file.ok()) << file.error().message;
  EXPECT_EQ(file->keyId, folderKeyId(made_->key));
  for (const std::string& secret : {std::string(kPassphrase), made_->recoveryCode}) {
    auto key = unlockFolderKey(*file, secret);
    ASSERT_TRUE(key.ok()) << key.error().message;
    EXPECT_TRUE(key->equals(made_->key));
  }
  // The file holds neither the key nor the passphrase nor the code.
  std::string text = encodeKeyFile(made_->file);
  EXPECT_EQ(text.find(kPassphrase), std::string::npos);
  EXPECT_EQ(text.find(made_->recoveryCode.substr(0, 5)), std::string::npos);
  EXPECT_EQ(text.find(std::string(made_->key.view())), std::string::npos);
}

TEST_F(KeyFileTest, AWrongPassphraseOrAMistypedCodeSaysSo) {
  EXPECT_EQ(unlockFolderKey(made_->file, "a long passphrasE").error().message, kWrongPassphrase);
  std::string typo = made_->recoveryCode;
  typo[14] = typo[14] == '7' ? '8' : '7';
  EXPECT_EQ(unlockFolderKey(made_->file, typo).error().message,
            "That recovery code has a mistake in group 3 of 8");
  // Well formed, but another folder's code.
  EXPECT_EQ(unlockFolderKey(made_->file, newRecoveryCode().text).error().message,
            "That recovery code does not open this sync folder");
}

TEST_F(KeyFileTest, ANewPassphraseOpensTheSameKeyAndTheOldOneNoLonger) {
  auto rewrapped = rewrapFolderKey(made_->file, made_->key, "another passphrase");
  ASSERT_TRUE(rewrapped.ok()) << rewrapped.error().message;
  EXPECT_EQ(rewrapped->keyId, made_->file.keyId);
  auto key = unlockFolderKey(*rewrapped, "another passphrase");
  ASSERT_TRUE(key.ok()) << key.error().message;
  EXPECT_TRUE(key->equals(made_->key));
  EXPECT_EQ(unlockFolderKey(*rewrapped, kPassphrase).error().message, kWrongPassphrase);
  EXPECT_TRUE(unlockFolderKey(*rewrapped, made_->recoveryCode).ok());
}

TEST_F(KeyFileTest, RefusesADamagedFileOrOneFromANewerVersionInWords) {
  std::string good = encodeKeyFile(made_->file);
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  struct Case {
    std::string bytes, message;
  } cases[] = {
      {"", "The sync folder's key file is damaged (not JSON)"},
      {good.substr(0, good.size() / 2), "The sync folder's key file is damaged (not JSON)"},
      {replaced("\"format\": 1", "\"format\": 2"),
       "This sync folder was encrypted by a newer version of Corvella: update Corvella on this "
       "machine to open it"},
      {replaced("\"format\": 1", "\"format\": 0"),
       "The sync folder's key file is damaged (unknown format)"},
      {replaced("argon2id13", "scrypt"),
       "The sync folder's key file is damaged (unknown key derivation)"},
      {replaced("\"memory\": " + std::to_string(made_->file.cost.memory),
                "\"memory\": 68719476736"),
       "The sync folder's key file is damaged (key derivation costs out of range)"},
      {replaced("\"salt\": \"", "\"salt\": \"AAAA"),
       "The sync folder's key file is damaged (passphrase salt malformed)"},
  };
  for (const Case& c : cases) {
    auto decoded = decodeKeyFile(c.bytes);
    ASSERT_FALSE(decoded.ok()) << c.message;
    EXPECT_EQ(decoded.error().message, c.message);
    EXPECT_EQ(decoded.error().kind, ErrorKind::kDamaged);
  }
  // A changed sealed key does not open: the file is refused, not the key taken.
  KeyFile tampered = made_->file;
  tampered.passphrase.sealed[3] ^= 1;
  EXPECT_EQ(unlockFolderKey(tampered, kPassphrase).error().message, kWrongPassphrase);
}

TEST(PassphraseRulesTest, AtLeastTenCharactersTypedTwiceAlike) {
  EXPECT_EQ(checkNewPassphrase("short", "short").error().message,
            "The passphrase needs at least 10 characters");
  // Nine characters in more than ten bytes are still nine.
  EXPECT_FALSE(checkNewPassphrase("ééééééééé", "ééééééééé").ok());
  EXPECT_EQ(checkNewPassphrase("long enough 1", "long enough 2").error().message,
            "The two passphrases differ");
  EXPECT_TRUE(checkNewPassphrase("ten chars!", "ten chars!").ok());
}

}  // namespace
}  // namespace corvella
