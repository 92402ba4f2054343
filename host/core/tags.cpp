#include "core/tags.h"

#include <locale.h>
#include <wctype.h>

#include <map>
#include <set>

#include "core/json_depth.h"
#include "core/json_text.h"
#include "core/text.h"

namespace corvella {
using Json = nlohmann::json;
namespace {

// One code point of UTF-8 text at `i` and its length; a byte that starts no
// well-formed sequence counts as one character of its own.
std::pair<char32_t, std::size_t> decodeAt(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return {lead, 1};
  if (n == 1) return {lead, 1};
  char32_t cp = lead & (0x7f >> n);
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xc0) != 0x80) return {lead, 1};
    cp = (cp << 6) | (byte(i + k) & 0x3f);
  }
  return {cp, n};
}

void encodeTo(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xc0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xe0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  }
}

// C.UTF-8 knows every letter's lower case without touching the process's
// own locale; where it is missing, only A-Z are folded.
locale_t caseLocale() {
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return locale;
}

std::size_t characters(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); i += decodeAt(s, i).second) ++count;
  return count;
}

// The text without Unicode white space at either end.
std::string_view trimmed(std::string_view s) {
  std::size_t start = 0;
  while (start < s.size())
    if (std::size_t n = unicodeSpaceLength(s, start)) start += n;
    else break;
  std::size_t end = start;
  for (std::size_t i = start; i < s.size();) {
    if (std::size_t n = unicodeSpaceLength(s, i)) {
      i += n;
    } else {
      i += decodeAt(s, i).second;
      end = i;
    }
  }
  return s.substr(start, end - start);
}

std::string inQuotes(std::string_view name) {
  return "\"" + std::string(name) + "\"";
}

// Stored text as JSON; names nest one level, so anything deeper is not
// parsed at all (nor copied, nor compared).
Json parseNames(std::string_view text) {
  if (nestsDeeperThan(text, 1)) return Json(nullptr);
  return Json::parse(text, nullptr, false);
}

// The value as an array of names, or null when it is not one.
const Json* namesOf(const Json& value, Json& parsed) {
  if (value.is_array()) return &value;
  if (!value.is_string()) return nullptr;
  parsed = parseNames(value.get_ref<const std::string&>());
  return parsed.is_array() ? &parsed : nullptr;
}

// Why a trimmed name breaks a rule, or empty when it keeps them.
std::string brokenRule(std::string_view name) {
  if (name.empty()) return "a tag name is empty";
  if (characters(name) > kMaxTagLength)
    return inQuotes(name) + " is longer than " + std::to_string(kMaxTagLength) + " characters";
  if (name.find(',') != std::string_view::npos) return inQuotes(name) + " contains a comma";
  return {};
}

}  // namespace

std::string foldTagName(std::string_view name) {
  const locale_t locale = caseLocale();
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    auto [cp, n] = decodeAt(name, i);
    if (n == 1 && cp >= 0x80) {
      out += name[i];  // a stray byte stays as it is
    } else {
      char32_t lower = cp;
      if (cp < 0x80) lower = (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
      else if (locale) lower = static_cast<char32_t>(towlower_l(static_cast<wint_t>(cp), locale));
      encodeTo(out, lower);
    }
    i += n;
  }
  return out;
}

std::vector<std::string> readTags(std::string_view stored) {
  Json doc = parseNames(stored);
  if (!doc.is_array()) return {};
  std::vector<std::string> names;
  for (const Json& item : doc) {
    if (!item.is_string()) return {};
    names.push_back(item.get<std::string>());
  }
  return names;
}

std::string encodeTags(const std::vector<std::string>& names) {
  std::string out;
  appendJSON(out, Json(names), false);
  return out;
}

Result<std::string> checkTags(const Json& value) {
  Json parsed;
  const Json* names = namesOf(value, parsed);
  if (!names) return Error{"tags: expected a JSON array of tag names"};
  std::vector<std::string> kept;
  std::map<std::string, std::size_t> seen;  // folded name -> where in `kept`
  for (const Json& item : *names) {
    if (!item.is_string()) return Error{"tags: every tag name must be text"};
    const std::string_view name = trimmed(item.get_ref<const std::string&>());
    if (std::string why = brokenRule(name); !why.empty()) return Error{"tags: " + why};
    auto [first, isNew] = seen.emplace(foldTagName(name), kept.size());
    if (!isNew)
      return Error{"tags: " + inQuotes(name) + " is the same tag as " + inQuotes(kept[first->second])};
    kept.emplace_back(name);
  }
  return encodeTags(kept);
}

std::string repairTags(const Json& value) {
  Json parsed;
  const Json* names = namesOf(value, parsed);
  std::vector<std::string> kept;
  std::set<std::string> seen;
  if (names)
    for (const Json& item : *names) {
      if (!item.is_string()) continue;
      const std::string_view name = trimmed(item.get_ref<const std::string&>());
      if (brokenRule(name).empty() && seen.insert(foldTagName(name)).second)
        kept.emplace_back(name);
    }
  return encodeTags(kept);
}

}  // namespace corvella
