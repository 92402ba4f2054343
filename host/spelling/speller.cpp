/*
 * Checks single words against the enchant dictionaries chosen from the locale. Names are filtered
 * to one per language, the constructor keeps those the broker has, and the first word to pass the
 * input tests opens them. One mutex covers that opening and every later lookup.
 */
#include "spelling/speller.h"

#include <enchant.h>
#include <glib.h>

#include <algorithm>

namespace corvella {
namespace {

constexpr std::size_t kMaxSuggestions = 6;
// Longer than any word; such a run is a pasted address or a key, not a word.
constexpr std::size_t kMaxWordBytes = 64;

const std::vector<std::string> kFallback{"en_US", "en_GB", "en"};

// "de_DE" gives "de"; a name without an underscore comes back whole.
std::string languageOf(const std::string& name) {
  return name.substr(0, name.find('_'));
}

}  // namespace

std::vector<std::string> localeSpellingLanguages(const std::vector<std::string>& localeNames) {
  std::vector<std::string> languages;
  for (const std::string& name : localeNames) {
    if (name.empty() || name == "C" || name == "POSIX") continue;
    // From "de_DE.UTF-8", "de_DE", "de" the first is skipped here, the second is kept, and the
    // third is dropped below because "de" is already covered.
    if (name.find_first_of(".@") != std::string::npos) continue;
    const std::string language = languageOf(name);
    bool known = std::any_of(languages.begin(), languages.end(),
                             [&](const std::string& l) { return languageOf(l) == language; });
    if (!known) languages.push_back(name);
  }
  return languages;
}

// Only the names are settled here; a dictionary costs about 8 MB and 17 ms to
// open, so each is opened on the first check, usually never at start-up.
Speller::Speller(const std::vector<std::string>& wanted) : broker_(enchant_broker_init()) {
  auto pick = [this](const std::vector<std::string>& names, bool firstOnly) {
    for (const std::string& name : names) {
      if (!enchant_broker_dict_exists(broker_, name.c_str())) continue;
      languages_.push_back(name);
      if (firstOnly) return;
    }
  };
  pick(wanted, false);
  // The fallback stops at the first name found, so at most one English dictionary is used.
  if (languages_.empty()) pick(kFallback, true);
}

void Speller::openDictionaries() {
  if (opened_) return;
  // Set before the loop, so a dictionary that fails to open is not tried again.
  opened_ = true;
  for (const std::string& name : languages_)
    if (EnchantDict* dict = enchant_broker_request_dict(broker_, name.c_str()))
      dicts_.push_back(dict);
}

Speller::~Speller() {
  // Dictionaries belong to the broker and must be released before it.
  for (EnchantDict* dict : dicts_) enchant_broker_free_dict(broker_, dict);
  enchant_broker_free(broker_);
}

Speller& Speller::forLocale() {
  static Speller speller([] {
    std::vector<std::string> names;
    for (const char* const* n = g_get_language_names(); *n; ++n) names.emplace_back(*n);
    return localeSpellingLanguages(names);
  }());
  return speller;
}

SpellingAnswer Speller::check(std::string_view word) {
  SpellingAnswer answer;
  // Input that cannot be judged is answered as not misspelled. The limit counts bytes, so accented
  // letters use it up faster.
  if (word.empty() || word.size() > kMaxWordBytes ||
      !g_utf8_validate(word.data(), word.size(), nullptr))
    return answer;
  std::lock_guard lock(mutex_);
  openDictionaries();
  if (dicts_.empty()) return answer;
  // Zero means the word is known; an error code counts as unknown.
  for (EnchantDict* dict : dicts_)
    if (enchant_dict_check(dict, word.data(), word.size()) == 0) return answer;
  answer.misspelled = true;
  for (EnchantDict* dict : dicts_) {
    std::size_t count = 0;
    char** suggestions = enchant_dict_suggest(dict, word.data(), word.size(), &count);
    // The limit is shared: after four suggestions from the first dictionary, the second can add
    // two.
    for (std::size_t i = 0; i < count && answer.suggestions.size() < kMaxSuggestions; ++i) {
      std::string s = suggestions[i];
      if (std::find(answer.suggestions.begin(), answer.suggestions.end(), s) ==
          answer.suggestions.end())
        answer.suggestions.push_back(std::move(s));
    }
    if (suggestions) enchant_dict_free_string_list(dict, suggestions);
  }
  return answer;
}

}  // namespace corvella
