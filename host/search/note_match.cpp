/*
 * Scans the notes outside the trash and sorts each into hits, unsure or neither by a three-valued
 * verdict. For one word, a yes from title, tags or content is enough; across words, one no drops
 * the note and one unsure keeps it from being a hit. Title and tags are tried before content, so
 * content is converted only for a word they leave open.
 */
#include "search/note_match.h"

#include <nlohmann/json.hpp>

#include "core/tags.h"
#include "search/visible_text.h"

namespace corvella {
namespace {

enum class Found { no, yes, unsure };

bool isAscii(std::string_view word) {
  for (char c : word)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

struct Word {
  std::string text;
  bool ascii;
};

// A word beyond ASCII that is not found may be the page's to find where the
// text holds a character whose lower case is not known here.
Found find(const VisibleText& visible, const Word& word) {
  // Comes before the search because inexact text can neither confirm nor rule out a word.
  if (!visible.exact) return Found::unsure;
  if (visible.text.find(word.text) != std::string::npos) return Found::yes;
  return word.ascii || visible.lowerKnown ? Found::no : Found::unsure;
}

Found either(Found a, Found b);

// The note's tags as the page reads them: the names that keep the rules,
// trimmed and lowered.
void tagKeysOf(std::string_view stored, std::vector<VisibleText>& out) {
  out.clear();
  if (stored.empty() || stored == "[]") return;
  // Parsed without exceptions: malformed JSON is discarded and leaves the note with no tags.
  const auto parsed = nlohmann::json::parse(stored, nullptr, false);
  if (parsed.is_discarded()) return;
  for (const std::string& name : readTags(repairTags(parsed))) lowerAsPage(name, out.emplace_back());
}

// A word "#name" asks for exactly that tag.
Found findTag(const std::vector<VisibleText>& tags, const Word& word) {
  const std::string_view name = std::string_view(word.text).substr(1);
  bool sure = true;
  for (const VisibleText& tag : tags) {
    if (tag.text == name) return Found::yes;
    // One doubtful tag makes a miss unsure, but the loop goes on because a later tag may still
    // match exactly.
    sure = sure && (word.ascii || tag.lowerKnown);
  }
  return sure ? Found::no : Found::unsure;
}

Found inTags(const std::vector<VisibleText>& tags, const Word& word) {
  Found found = Found::no;
  for (const VisibleText& tag : tags) found = either(found, find(tag, word));
  return found;
}

Found either(Found a, Found b) {
  if (a == Found::yes || b == Found::yes) return Found::yes;
  // No needs both sides to be no: no with unsure stays unsure, so a doubt in one tag or field is
  // not lost.
  return a == Found::no && b == Found::no ? Found::no : Found::unsure;
}

}  // namespace

Result<std::string> MatchNotes(Database& db, const std::vector<std::string>& words,
                               const NoteMatchFilter&) {
  std::vector<Word> wanted;
  for (const std::string& w : words)
    if (!w.empty()) wanted.push_back({w, isAscii(w)});

  nlohmann::json hits = nlohmann::json::array(), unsure = nlohmann::json::array();
  // Without words only the id is selected, so columns 1 to 3 may be read only when `wanted` is not
  // empty.
  CV_ASSIGN(rows, db.query(wanted.empty() ? "SELECT id FROM notes WHERE is_deleted = 0"
                                          : "SELECT id, title, content, tags FROM notes WHERE is_deleted = 0"));
  VisibleText title, content;
  std::vector<VisibleText> tags;
  for (;;) {
    CV_ASSIGN(more, rows.step());
    if (!more) break;
    Found note = Found::yes;
    if (!wanted.empty()) {
      visibleText(rows.columnText(1), title);
      tagKeysOf(rows.columnText(3), tags);
      // Reset for each row, since `content` is shared between rows and would otherwise still hold
      // an earlier note's text.
      bool contentRead = false;
      for (const Word& word : wanted) {
        // A lone "#" names no tag and is searched as ordinary text.
        if (word.text.size() > 1 && word.text[0] == '#') {
          const Found found = findTag(tags, word);
          if (found == Found::no) {
            note = Found::no;
            break;
          }
          // No break here: a later word may still turn the note into a no.
          if (found == Found::unsure) note = Found::unsure;
          continue;
        }
        Found found = either(find(title, word), inTags(tags, word));
        // The content is read only for a word the title does not hold.
        if (found != Found::yes) {
          if (!contentRead) visibleText(rows.columnText(2), content);
          contentRead = true;
          found = either(found, find(content, word));
        }
        if (found == Found::no) {
          note = Found::no;
          break;
        }
        if (found == Found::unsure) note = Found::unsure;
      }
    }
    if (note == Found::yes) hits.push_back(rows.columnText(0));
    else if (note == Found::unsure) unsure.push_back(rows.columnText(0));
  }
  const nlohmann::json answer = {{"hits", std::move(hits)}, {"unsure", std::move(unsure)}};
  return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace corvella
