/*
 * Converts between 20 secret bytes and a typed code of 8 groups. Writing cuts the bytes into 5-bit
 * values and adds a check value after every four; reading drops separators, maps characters back
 * to values, tests each group's check and packs the bits again. Both directions share kAlphabet
 * and checkOf, so a change to either makes codes already written down unreadable.
 */
#include "sync/recovery_code.h"

#include <algorithm>
#include <array>
#include <vector>

namespace corvella {
namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kBase = 32;
constexpr int kDataPerGroup = 4;

// Folds case first, then the look-alikes, so 'l' becomes 'L' and then '1'. Answers -1 for anything
// else, 'U' included.
int valueOf(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c == 'I' || c == 'L') c = '1';
  if (c == 'O') c = '0';
  auto at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Luhn mod 32 over the group's place and its four characters: any one
// character changed, and most neighbours swapped, give another check.
int checkOf(int group, const int* values) {
  // Weights run 2, 1, 2, 1, 2 from the last character back to the group's place. Group 2 with
  // values 1, 2, 3, 20: 20 doubles to 40, which adds 1 + 8 = 9, then 3, 4, 1 and 4 for the place,
  // so the sum is 21 and the check 11, written 'B'.
  std::array<int, kDataPerGroup + 1> input{};
  input[0] = group;
  for (int i = 0; i < kDataPerGroup; ++i) input[i + 1] = values[i];
  int factor = 2, sum = 0;
  for (int i = kDataPerGroup; i >= 0; --i) {
    int addend = factor * input[i];
    factor = factor == 2 ? 1 : 2;
    sum += addend / kBase + addend % kBase;
  }
  // The outer remainder turns 32 into 0 when the sum is already a multiple of 32; 32 would index
  // past the alphabet.
  return (kBase - sum % kBase) % kBase;
}

// The code's characters without separators, as values; empty when any is not of the alphabet.
std::vector<int> values(std::string_view text) {
  std::vector<int> out;
  for (char c : text) {
    if (c == '-' || c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    int v = valueOf(c);
    if (v < 0) return {};
    out.push_back(v);
  }
  return out;
}

}  // namespace

std::string formatRecoveryCode(const SecretBytes& secret) {
  // 160 bits as 32 characters of 5 bits each, most significant first.
  std::array<int, kRecoveryCodeGroups * kDataPerGroup> digits{};
  // A value may straddle two bytes: from FF 00 the first is 31 ('Z'), and the second takes three
  // bits of FF and two of 00, giving 28 ('W').
  for (std::size_t i = 0; i < digits.size(); ++i) {
    std::size_t bit = i * 5;
    int v = 0;
    for (int b = 0; b < 5; ++b, ++bit)
      v = (v << 1) | ((secret.data()[bit / 8] >> (7 - bit % 8)) & 1);
    digits[i] = v;
  }
  std::string text;
  for (int g = 0; g < kRecoveryCodeGroups; ++g) {
    if (g) text += '-';
    const int* group = &digits[g * kDataPerGroup];
    for (int i = 0; i < kDataPerGroup; ++i) text += kAlphabet[group[i]];
    text += kAlphabet[checkOf(g, group)];
  }
  return text;
}

RecoveryCode newRecoveryCode() {
  SecretBytes secret = randomSecret(kRecoveryCodeBytes);
  std::string text = formatRecoveryCode(secret);
  return {std::move(secret), std::move(text)};
}

bool looksLikeRecoveryCode(std::string_view text) {
  return values(text).size() == kRecoveryCodeGroups * (kDataPerGroup + 1);
}

Result<SecretBytes> readRecoveryCode(std::string_view text) {
  std::vector<int> v = values(text);
  if (v.size() != kRecoveryCodeGroups * (kDataPerGroup + 1))
    return Error{"A recovery code is 8 groups of 5 letters and digits", ErrorKind::kDamaged};
  // Starts as zeros, which the loop relies on: it only ever sets bits.
  SecretBytes secret(kRecoveryCodeBytes);
  std::size_t bit = 0;
  for (int g = 0; g < kRecoveryCodeGroups; ++g) {
    const int* group = &v[g * (kDataPerGroup + 1)];
    if (checkOf(g, group) != group[kDataPerGroup])
      return Error{"That recovery code has a mistake in group " + std::to_string(g + 1) + " of " +
                       std::to_string(kRecoveryCodeGroups),
                   ErrorKind::kDamaged};
    for (int i = 0; i < kDataPerGroup; ++i)
      for (int b = 4; b >= 0; --b, ++bit)
        if ((group[i] >> b) & 1)
          secret.data()[bit / 8] |= static_cast<unsigned char>(1 << (7 - bit % 8));
  }
  std::fill(v.begin(), v.end(), 0);
  return secret;
}

}  // namespace corvella
