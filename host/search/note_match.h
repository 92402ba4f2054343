#pragma once

#include <string>
#include <vector>

#include "core/result.h"
#include "db/database.h"

namespace corvella {

// Which notes a list search keeps. Reserved for filters the list adds later
// (tags); none narrows the search yet.
struct NoteMatchFilter {};

// The notes list's search, done where the contents are: a note is kept when
// every word (already in lower case, as the page splits and lowers them)
// occurs in the visible text of its title, in a tag's name or in the visible
// text of its content, and a word "#name" only in a tag of exactly that name
// (as the page's list search reads them). Answers
// {"hits": [id…], "unsure": [id…]} over the notes not in the trash; an unsure
// note is one whose markup the page reads in a way this does not follow
// (see VisibleText), for the page to decide itself. No word keeps every note.
Result<std::string> MatchNotes(Database& db, const std::vector<std::string>& words,
                               const NoteMatchFilter& filter = {});

}  // namespace corvella
