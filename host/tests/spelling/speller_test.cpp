/*
 * Checks how locale names become spelling languages and how a Speller answers with the
 * dictionaries it finds. The Speller tests use real dictionaries, so en_US must be installed where
 * they run.
 */
#include "spelling/speller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace corvella {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(LocaleSpellingLanguages, KeepsTheMostSpecificNamePerLanguage) {
  struct Case {
    std::vector<std::string> names;
    std::vector<std::string> languages;
  };
  // Encoding and modifier are cut, so "pt_BR.UTF-8@euro" gives pt_BR, and the plain "pt" after it
  // adds nothing. The order of the names is kept, and C, POSIX and the empty name give no
  // language.
  const Case cases[] = {
      {{"de_DE.UTF-8", "de_DE", "de.UTF-8", "de", "C"}, {"de_DE"}},
      {{"pt_BR.UTF-8@euro", "pt_BR", "pt", "en_GB", "en", "C"}, {"pt_BR", "en_GB"}},
      {{"fr", "C"}, {"fr"}},
      {{"C.UTF-8", "C"}, {}},
      {{"POSIX", ""}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(localeSpellingLanguages(c.names), c.languages);
}

TEST(Speller, FindsAMisspellingAndSuggestsTheWord) {
  Speller speller({"en_US"});
  ASSERT_THAT(speller.languages(), ElementsAre("en_US"));
  SpellingAnswer answer = speller.check("recieve");
  EXPECT_TRUE(answer.misspelled);
  EXPECT_THAT(answer.suggestions, Contains("receive"));
  EXPECT_LE(answer.suggestions.size(), 6u);
}

TEST(Speller, LeavesKnownWordsAndNonWordsAlone) {
  Speller speller({"en_US"});
  // Neither an 80-letter run, nor bytes that are not UTF-8, nor an empty word may be reported as
  // misspelled.
  const std::string longRun(80, 'q');
  for (std::string_view word : {std::string_view("receive"), std::string_view(""),
                                std::string_view("\xff\xfe"), std::string_view(longRun)}) {
    SpellingAnswer answer = speller.check(word);
    EXPECT_FALSE(answer.misspelled) << word;
    EXPECT_THAT(answer.suggestions, IsEmpty());
  }
}

TEST(Speller, FallsBackToEnglishWhenTheLocaleHasNoDictionary) {
  Speller speller({"xx_YY", "zz"});
  EXPECT_THAT(speller.languages(), ElementsAre("en_US"));
  EXPECT_TRUE(speller.check("recieve").misspelled);
}

}  // namespace
}  // namespace corvella
