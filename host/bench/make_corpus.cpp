/*
 * Writes a corpus of invented command pages in the layout that Corpus::load reads: a "# " name,
 * two "> " descriptions, then "- " examples, each with a command in backticks. A single generator
 * with a fixed seed drives the vocabulary, the choice of words and the shape of each page. The
 * order of draws therefore decides the whole output, and moving or adding one changes the pages
 * after it.
 */
#include "bench/make_corpus.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace corvella::bench {
namespace {

constexpr std::uint64_t kSeed = 20261215;
constexpr std::size_t kVocabulary = 6000;

// Pronounceable made-up words, two to four syllables each, all distinct.
std::vector<std::string> vocabulary(std::mt19937_64& rng) {
  static const char* kOnsets[] = {"b", "c", "d", "f", "g", "h", "k", "l", "m", "n", "p", "r",
                                  "s", "t", "v", "w", "br", "cl", "dr", "gr", "pl", "st", "tr"};
  static const char* kVowels[] = {"a", "e", "i", "o", "u", "ai", "ea", "io", "ou"};
  // Three of the twelve entries are empty, so about a quarter of the syllables end in a vowel.
  static const char* kCodas[] = {"", "", "", "n", "r", "s", "t", "l", "m", "ck", "nd", "st"};
  std::set<std::string> seen;
  std::vector<std::string> words;
  while (words.size() < kVocabulary) {
    std::string word;
    for (int syllables = 2 + static_cast<int>(rng() % 3); syllables > 0; --syllables)
      word += std::string(kOnsets[rng() % std::size(kOnsets)]) + kVowels[rng() % std::size(kVowels)] +
              kCodas[rng() % std::size(kCodas)];
    // The set only detects repeats. The vector keeps the order of drawing, which decides how
    // common each word will be.
    if (seen.insert(word).second) words.push_back(word);
  }
  return words;
}

class Words {
 public:
  explicit Words(std::mt19937_64& rng) : rng_(rng), words_(vocabulary(rng)) {
    std::vector<double> weights;
    // The i-th word gets weight 1/i, so the first turns up about ten times as often as the tenth,
    // roughly as in natural language.
    for (std::size_t i = 1; i <= words_.size(); ++i) weights.push_back(1.0 / static_cast<double>(i));
    pick_ = std::discrete_distribution<std::size_t>(weights.begin(), weights.end());
  }
  const std::string& word() { return words_[pick_(rng_)]; }
  std::string sentence(int minWords, int maxWords) {
    // Both limits are included: 5 and 12 give 5 plus 0 to 7 words.
    const int count = minWords + static_cast<int>(rng_() % (maxWords - minWords + 1));
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? " " : "") + word();
    // Relies on minWords being at least 1, so that there is a first letter to capitalise.
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
  }

 private:
  // The caller's own generator, not a copy. It must outlive this object, and the caller's draws
  // advance the same sequence.
  std::mt19937_64& rng_;
  std::vector<std::string> words_;
  std::discrete_distribution<std::size_t> pick_;
};

}  // namespace

Result<void> makeCorpus(const std::filesystem::path& dir, std::size_t pages) {
  std::mt19937_64 rng(kSeed);
  Words words(rng);
  std::error_code ec;
  std::filesystem::create_directories(dir / "common", ec);
  if (ec) return Error{"create " + dir.string() + ": " + ec.message()};
  std::set<std::string> names;
  while (names.size() < pages) {
    const std::string name = words.word() + (rng() % 2 ? "-" + words.word() : "");
    // A repeated name is drawn again before a file is opened, so no page overwrites another and
    // the count comes out exact.
    if (!names.insert(name).second) continue;
    std::ofstream page(dir / "common" / (name + ".md"));
    page << "# " << name << "\n\n> " << words.sentence(5, 12) << ".\n> "
         << words.sentence(4, 9) << ".\n\n";
    for (int examples = 3 + static_cast<int>(rng() % 6); examples > 0; --examples) {
      page << "- " << words.sentence(4, 12) << ":\n\n`" << name;
      for (int args = 1 + static_cast<int>(rng() % 4); args > 0; --args) {
        const bool placeholder = rng() % 3 == 0;
        page << (placeholder ? " {{" : " --") << words.word() << (placeholder ? "}}" : "");
      }
      page << "`\n\n";
    }
    // A failed open leaves the stream in a failed state, so this one check covers it as well as
    // the writes.
    if (!page) return Error{"write " + (dir / "common" / name).string() + ".md: failed"};
  }
  return {};
}

}  // namespace corvella::bench
