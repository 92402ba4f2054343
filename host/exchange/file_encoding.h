#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/result.h"

namespace corvella {

// An exported file: an object whose top-level members keep the given order,
// while nested objects list their members alphabetically. Two blanks per
// level, no final line feed, invalid UTF-8 in stored text replaced, markup
// characters escaped. Written in one pass, straight into the answer.
Result<std::string> encodeExportFile(
    const std::vector<std::pair<std::string, nlohmann::json>>& members);

}  // namespace corvella
