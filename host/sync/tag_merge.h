#pragma once

#include <optional>
#include <string>
#include <vector>

namespace corvella {

// The tags a note keeps when two machines changed them apart, compared by
// case-folded name. With the tags both started from (`base`), a name either
// side removed is gone and a name either side added stays; without it, the
// two are joined. The winner's names come first, in its order, with its
// letter case, then the loser's additions: every machine that resolves the
// same conflict ends with the same text.
std::vector<std::string> mergeTags(const std::optional<std::vector<std::string>>& base,
                                   const std::vector<std::string>& winner,
                                   const std::vector<std::string>& loser);

}  // namespace corvella
