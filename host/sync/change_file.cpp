/*
 * Turns one change into the bytes of a file and back: a line of JSON, then the raw changeset.
 * encodeChangeFile puts the body's length and hash in the header, and decodeChangeFile compares
 * both with the body it finds. The name functions are a pair as well: what changeFileName makes of
 * a positive number, changeFileSeq reads back.
 */
#include "sync/change_file.h"

#include <openssl/evp.h>

#include <charconv>
#include <nlohmann/json.hpp>

namespace corvella {

using Json = nlohmann::json;

std::string sha256Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr);
  static const char* kHex = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    // High half first, so the byte 0x0a becomes "0a" and a SHA-256 always has 64 characters.
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0xf];
  }
  return hex;
}

std::string encodeChangeFile(const ChangeFile& file) {
  Json header = {{"format", 1},
                 {"device", file.device},
                 {"seq", file.seq},
                 {"at", file.at},
                 {"schema", file.schema},
                 {"bytes", file.changeset.size()},
                 {"sha256", sha256Hex(file.changeset)}};
  if (file.base) header["base"] = true;
  // dump() without an indent stays on one line and escapes newlines inside strings, so the first
  // '\n' ends the header whatever bytes the changeset holds.
  return header.dump() + "\n" + file.changeset;
}

Result<ChangeFile> decodeChangeFile(std::string_view bytes) {
  auto newline = bytes.find('\n');
  if (newline == std::string_view::npos) return Error{"no header"};
  Json header = Json::parse(bytes.substr(0, newline), nullptr, false);
  if (!header.is_object()) return Error{"the header is not JSON"};
  ChangeFile file;
  try {
    if (header.at("format").get<int>() != 1) return Error{"unknown format"};
    // at() throws on a missing field and get() on one of the wrong type; both end in the catch
    // below.
    file.device = header.at("device").get<std::string>();
    file.seq = header.at("seq").get<std::int64_t>();
    file.at = header.at("at").get<std::string>();
    file.schema = header.at("schema").get<int>();
    file.base = header.value("base", false);
    auto size = header.at("bytes").get<std::size_t>();
    std::string_view body = bytes.substr(newline + 1);
    if (body.size() != size) return Error{"cut short or run on"};
    if (sha256Hex(body) != header.at("sha256").get<std::string>())
      return Error{"checksum does not match"};
    file.changeset = std::string(body);
  } catch (const Json::exception&) {
    return Error{"incomplete header"};
  }
  return file;
}

bool startsABase(std::string_view head) {
  auto newline = head.find('\n');
  if (newline == std::string_view::npos) return false;
  Json header = Json::parse(head.substr(0, newline), nullptr, false);
  if (!header.is_object()) return false;
  auto base = header.find("base");  // any type: value() would throw on a text
  return base != header.end() && base->is_boolean() && base->get<bool>();
}

std::string changeFileName(std::int64_t seq) {
  return std::to_string(seq) + ".changeset";
}

std::optional<std::int64_t> changeFileSeq(std::string_view name) {
  constexpr std::string_view kSuffix = ".changeset";
  if (name.size() <= kSuffix.size() || !name.ends_with(kSuffix)) return std::nullopt;
  std::string_view digits = name.substr(0, name.size() - kSuffix.size());
  // Each number has one name: "7.changeset" is taken, "07.changeset" is not.
  if (digits.front() == '0') return std::nullopt;
  std::int64_t seq = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), seq);
  // from_chars stops at the first character that is no digit, so "12a" gives 12 with `end` short
  // of the text's end. A number past the int64 range sets `ec`, and a minus sign is parsed, hence
  // the test of seq.
  if (ec != std::errc() || end != digits.data() + digits.size() || seq <= 0) return std::nullopt;
  return seq;
}

}  // namespace corvella
