#include "sync/tag_merge.h"

#include <set>

#include "core/tags.h"

namespace corvella {
namespace {

std::set<std::string> folded(const std::vector<std::string>& names) {
  std::set<std::string> out;
  for (const std::string& name : names) out.insert(foldTagName(name));
  return out;
}

}  // namespace

std::vector<std::string> mergeTags(const std::optional<std::vector<std::string>>& base,
                                   const std::vector<std::string>& winner,
                                   const std::vector<std::string>& loser) {
  const std::set<std::string> was = base ? folded(*base) : std::set<std::string>{};
  const std::set<std::string> inLoser = folded(loser);
  std::set<std::string> kept;
  std::vector<std::string> out;
  // A name the winner holds stays unless the loser removed it.
  for (const std::string& name : winner) {
    std::string key = foldTagName(name);
    if (base && was.count(key) && !inLoser.count(key)) continue;
    if (kept.insert(key).second) out.push_back(name);
  }
  // A name only the loser holds stays if the loser added it.
  const std::set<std::string> inWinner = folded(winner);
  for (const std::string& name : loser) {
    std::string key = foldTagName(name);
    if (inWinner.count(key) || (base && was.count(key))) continue;
    if (kept.insert(key).second) out.push_back(name);
  }
  return out;
}

}  // namespace corvella
