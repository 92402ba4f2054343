/*
 * Turns a folder of Markdown command pages into random but repeatable notes and search queries.
 * load parses each file and keeps only pages with a name and at least one example, which note and
 * query rely on when they pick by modulo. Both draw from the caller's generator, so the number and
 * order of draws decide the result: an added draw changes everything that follows for the same
 * seed.
 */
#include "bench/corpus.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <nlohmann/json.hpp>

namespace corvella::bench {
namespace fs = std::filesystem;
namespace {

// Keeps the text between the braces: "tar xf {{file}}" becomes "tar xf file".
std::string stripPlaceholders(std::string text) {
  for (auto at = text.find("{{"); at != std::string::npos; at = text.find("{{", at))
    text.erase(at, 2);
  for (auto at = text.find("}}"); at != std::string::npos; at = text.find("}}", at))
    text.erase(at, 2);
  return text;
}

// Works character by character into a new string, so the ampersand of an entity it just wrote is
// not escaped again.
std::string escapeHTML(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      default: out += c;
    }
  }
  return out;
}

// Recognises lines by their first characters and ignores the rest. An unreadable file gives a page
// without a name, which load drops.
Page parsePage(std::istream& in) {
  Page page;
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with("# ")) {
      page.name = line.substr(2);
    } else if (line.starts_with("> ")) {
      page.descriptions.push_back(line.substr(2));
    } else if (line.starts_with("- ")) {
      std::string text = line.substr(2);
      if (!text.empty() && text.back() == ':') text.pop_back();
      page.examples.push_back({text, {}});
    } else if (line.size() > 2 && line.front() == '`' && line.back() == '`' &&
               !page.examples.empty()) {
      // The command belongs to the latest "- " line. One that comes before any example is ignored,
      // and a second one replaces the first.
      page.examples.back().command = stripPlaceholders(line.substr(1, line.size() - 2));
    }
  }
  return page;
}

void appendExample(std::string& html, const Page::Example& example) {
  html += "<b>" + escapeHTML(example.description) + "</b>\n<pre>" + escapeHTML(example.command) +
          "</pre>\n";
}

void appendPage(std::string& html, const Page& page) {
  html += "<h2>" + escapeHTML(page.name) + "</h2>\n";
  for (const auto& d : page.descriptions) html += escapeHTML(d) + "\n";
  for (const auto& e : page.examples) appendExample(html, e);
}

// Words nobody types into a search box; every other word of three letters or more counts.
bool isFunctionWord(const std::string& word) {
  static const std::set<std::string, std::less<>> kWords = {
      "and", "are", "but", "can", "for", "from", "into", "its", "not",
      "onto", "that", "the", "this", "was", "will", "with", "you", "your"};
  return kWords.contains(word);
}

std::vector<std::string> searchWords(const std::string& text) {
  std::vector<std::string> out;
  std::string word;
  // The added space ends the last word, which would otherwise be lost. Anything but a letter
  // splits words, so "tar.gz" yields "tar" and the two-letter "gz" is dropped.
  for (char c : text + ' ') {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else {
      if (word.size() >= 3 && !isFunctionWord(word)) out.push_back(word);
      word.clear();
    }
  }
  return out;
}

}  // namespace

Corpus Corpus::load(const fs::path& dir) {
  Corpus corpus;
  std::vector<fs::path> files;
  std::error_code ec;
  // With the error code, a missing folder ends the loop instead of throwing, and the corpus comes
  // back empty.
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
       it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".md") files.push_back(it->path());
  // Directory order differs between machines; sorted, a seed gives the same notes everywhere.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream in(file);
    Page page = parsePage(in);
    if (!page.name.empty() && !page.examples.empty()) corpus.pages_.push_back(std::move(page));
  }
  return corpus;
}

const Page& Corpus::randomPage(std::mt19937_64& rng) const {
  // Needs a non-empty corpus, since a modulo by zero is undefined. The programs check empty()
  // before they start.
  return pages_[rng() % pages_.size()];
}

NoteText Corpus::note(std::mt19937_64& rng, std::size_t minBytes) const {
  const Page& page = randomPage(rng);
  NoteText note;
  if (rng() % 3 == 0 && !page.descriptions.empty())
    note.title = page.name + ": " + page.descriptions.front();
  else
    note.title = page.examples[rng() % page.examples.size()].description;

  appendPage(note.content, page);
  // Adds none to four examples, each from a page drawn anew.
  for (int extra = static_cast<int>(rng() % 5); extra > 0; --extra) {
    const Page& other = randomPage(rng);
    appendExample(note.content, other.examples[rng() % other.examples.size()]);
  }
  while (note.content.size() < minBytes) appendPage(note.content, randomPage(rng));
  return note;
}

std::string Corpus::query(std::mt19937_64& rng) const {
  // Tries again until an example has two different search words, so the corpus must contain at
  // least one such example.
  for (;;) {
    const Page& page = randomPage(rng);
    const auto& example = page.examples[rng() % page.examples.size()];
    auto found = searchWords(example.description + " " + example.command);
    // std::unique only removes neighbouring duplicates, hence the sort.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    if (found.size() < 2) continue;
    std::shuffle(found.begin(), found.end(), rng);
    auto prefix = [&](const std::string& w) { return w.substr(0, 3 + rng() % 4); };
    // A statement of its own fixes which prefix draws from the generator first. Within one
    // expression the order would be up to the compiler.
    std::string first = prefix(found[0]);
    return first + " " + prefix(found[1]);
  }
}

std::string notesArrayJSON(const std::vector<NoteText>& notes) {
  nlohmann::json array = nlohmann::json::array();
  for (const auto& n : notes) array.push_back({{"title", n.title}, {"content", n.content}});
  return array.dump();
}

}  // namespace corvella::bench
