#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace corvella {

inline constexpr std::size_t kMarkdownNameBytes = 80;

// Cuts UTF-8 text to at most `limit` bytes, backing up to the start of a
// character that would otherwise be split.
std::string cutUtf8(std::string_view text, std::size_t limit);

// The file name (without ".md") a note title gives: "Untitled" for a blank
// title, forbidden characters replaced by "-", cut to 80 bytes.
std::string markdownBaseName(std::string_view title);

// Names the files of one export. The second note of a name gets "Name (2)",
// the third "Name (3)"; a counter also skips names already given in this
// export, so no note's file replaces another's.
class ExportNames {
 public:
  std::string next(std::string_view title);

 private:
  std::map<std::string, int, std::less<>> counts_;
  std::set<std::string, std::less<>> given_;
};

}  // namespace corvella
