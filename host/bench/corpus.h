#pragma once

#include <cstddef>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace corvella::bench {

// One page of the command-reference corpus: what a user might paste into a note.
struct Page {
  std::string name;
  std::vector<std::string> descriptions;
  struct Example {
    std::string description;
    std::string command;
  };
  std::vector<Example> examples;
};

struct NoteText {
  std::string title;
  std::string content;
};

// Real English text to build notes and queries from, so the figures are
// measured on what people write rather than on repeated filler.
class Corpus {
 public:
  // Reads every *.md page under `dir`; empty when there is none.
  static Corpus load(const std::filesystem::path& dir);

  bool empty() const { return pages_.empty(); }
  std::size_t pageCount() const { return pages_.size(); }

  // A note: a title taken from one sentence, content in the editor's markup
  // made of a whole page plus examples from others, at least `minBytes` long.
  NoteText note(std::mt19937_64& rng, std::size_t minBytes) const;

  // Two words that occur together in one example, each cut to a 3-6 letter
  // prefix, as someone types them into the palette ("git comm"). Function
  // words ("the", "with") are left out: people search for what a note is about.
  std::string query(std::mt19937_64& rng) const;

 private:
  const Page& randomPage(std::mt19937_64& rng) const;
  std::vector<Page> pages_;
};

// The notes JSON array the bridge takes, one object per note with title and content.
std::string notesArrayJSON(const std::vector<NoteText>& notes);

}  // namespace corvella::bench
