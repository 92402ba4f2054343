#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

typedef struct str_enchant_broker EnchantBroker;
typedef struct str_enchant_dict EnchantDict;

namespace corvella {

// The dictionary names worth asking for, from the locale names GLib lists
// ("de_DE.UTF-8", "de_DE", "de", "C"): no encodings, no modifiers, no C or
// POSIX, and one name per language, its most specific.
std::vector<std::string> localeSpellingLanguages(const std::vector<std::string>& localeNames);

struct SpellingAnswer {
  bool misspelled = false;
  std::vector<std::string> suggestions;
};

// Spell checking over the system's dictionaries (enchant: Hunspell and the
// others it finds). The web view underlines with the same languages, so a word
// it marks is one this finds suggestions for.
class Speller {
 public:
  // Dictionaries for those of `wanted` the system has; English when it has none of them.
  explicit Speller(const std::vector<std::string>& wanted);
  ~Speller();
  Speller(const Speller&) = delete;
  Speller& operator=(const Speller&) = delete;

  // The user's locale languages, opened once for the process.
  static Speller& forLocale();

  // The dictionaries it checks with (opened on the first check); empty when
  // the system has none at all.
  const std::vector<std::string>& languages() const { return languages_; }

  // A word is misspelled when no dictionary knows it; its suggestions come
  // from every dictionary, best first, without repeats.
  SpellingAnswer check(std::string_view word);

 private:
  // Opens the dictionaries of languages_ once; under mutex_.
  void openDictionaries();

  EnchantBroker* broker_;
  std::vector<std::string> languages_;
  std::vector<EnchantDict*> dicts_;
  bool opened_ = false;
  std::mutex mutex_;  // enchant's dictionaries are not safe across threads
};

}  // namespace corvella
