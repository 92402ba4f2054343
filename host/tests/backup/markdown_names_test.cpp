/*
 * Checks the rules that turn note titles into file names and back, and the star patterns that
 * select files. A title is first cleaned and shortened, then made unique among the names already
 * given in the same export; an import takes the title from the file name. The tests are tables of
 * inputs and expected results and need no files or database.
 */
#include "backup/markdown_names.h"

#include <gtest/gtest.h>

#include "backup/markdown_sources.h"
#include "backup/wildcard.h"

namespace corvella {
namespace {

TEST(MarkdownNames, TitlesBecomeSafeFileNames) {
  const std::string euro = "\xE2\x82\xAC";  // three bytes
  const std::string eAcute = "\xC3\xA9";    // two bytes
  // Counts n down to zero, so n must not be negative.
  auto repeat = [](const std::string& s, int n) {
    std::string out;
    while (n--) out += s;
    return out;
  };
  struct Case {
    std::string title, name;
  };
  // Characters that file names cannot hold and control characters each become one dash. A title of
  // nothing but white space is Untitled, although a tab inside other text becomes a dash. The
  // limit is 80 bytes, not characters, and no character is cut in two: 78 letters and a euro sign
  // would be 81 bytes, so the sign goes, while 77 and the sign fit exactly.
  const Case cases[] = {
      {"Plan", "Plan"},
      {"a/b: c?", "a-b- c-"},
      {"<x>\"|*\\", "-x-----"},
      {"tab\there\x1f", "tab-here-"},
      {"", "Untitled"},
      {" \t\n", "Untitled"},
      {"\xC2\xA0\xE3\x80\x80", "Untitled"},  // no-break and ideographic spaces
      {"  padded  ", "  padded  "},
      {"..", ".."},
      {std::string(85, 'x'), std::string(80, 'x')},
      {std::string(80, 'x'), std::string(80, 'x')},
      {std::string(79, 'x') + eAcute, std::string(79, 'x')},
      {std::string(78, 'x') + euro + "tail", std::string(78, 'x')},
      {std::string(77, 'x') + euro + "tail", std::string(77, 'x') + euro},
      {std::string(26, 'x') + repeat(euro, 19), std::string(26, 'x') + repeat(euro, 18)},
  };
  for (const Case& c : cases) EXPECT_EQ(markdownBaseName(c.title), c.name) << c.title;
}

TEST(MarkdownNames, RepeatedNamesGetCountersWithoutReplacingEachOther) {
  struct Case {
    std::vector<std::string> titles, names;
  };
  // Uniqueness is judged on the cleaned name, so a/b and a:b collide with a-b. A counter skips
  // names already given: after Plan (2) and Plan, the next Plan becomes Plan (3). Names that
  // differ only in case count as different.
  const Case cases[] = {
      {{"Plan", "Plan", "Plan"}, {"Plan", "Plan (2)", "Plan (3)"}},
      {{"Plan", "Plan", "Plan (2)"}, {"Plan", "Plan (2)", "Plan (2) (2)"}},
      {{"Plan (2)", "Plan", "Plan"}, {"Plan (2)", "Plan", "Plan (3)"}},
      {{"", " ", "Untitled"}, {"Untitled", "Untitled (2)", "Untitled (3)"}},
      {{"plan", "Plan"}, {"plan", "Plan"}},
      {{"a/b", "a-b", "a:b"}, {"a-b", "a-b (2)", "a-b (3)"}},
  };
  for (const Case& c : cases) {
    // The object remembers the names it has given, so each case needs a fresh one.
    ExportNames names;
    std::vector<std::string> given;
    for (const auto& title : c.titles) given.push_back(names.next(title));
    EXPECT_EQ(given, c.names);
  }
}

TEST(MarkdownNames, TitlesComeFromFileNames) {
  struct Case {
    const char* file;
    const char* title;
  };
  // Only the part from the last dot on is removed, whatever it is, so a.b.md gives a.b and .md
  // gives an empty title.
  for (auto [file, title] : {Case{"notes.md", "notes"},
                             {"a.b.md", "a.b"},
                             {".md", ""},
                             {"old.markdown", "old"},
                             {"plain", "plain"},
                             {"x.", "x"}})
    EXPECT_EQ(titleFromFileName(file), title) << file;
}

TEST(Wildcard, StarMatchesAnyRun) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // The pattern must fit the whole name, case included, and a star may stand for nothing. In
  // aXbYbZc the second star takes YbZ; aXbYcZ fails because text is left after the c.
  const Case cases[] = {
      {"*.md", "notes.md", true},
      {"*.md", ".md", true},
      {"*.md", "README.MD", false},
      {"*.md", "notes.md.bak", false},
      {"*.md", "notes.markdown", false},
      {"corvella-*.db", "corvella-old.db", true},
      {"corvella-*.db", "corvella-.db", true},
      {"corvella-*.db", "Corvella-1.db", false},
      {"corvella-*.db", "corvella-1.db.partial", false},
      {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXbYcZ", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(matchesStar(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

}  // namespace
}  // namespace corvella
