#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace corvella {

// A note's tags as the notes table stores them: the JSON text of an array of
// names, each trimmed, 1 to 50 characters (code points), without commas, no
// two the same once case is folded, each kept with the case it was first
// typed in.
inline constexpr std::size_t kMaxTagLength = 50;

// The stored text read tolerantly: anything but an array of texts is no tags.
std::vector<std::string> readTags(std::string_view stored);

// What a writer sends for the column (the JSON text of an array of names, or
// the array itself) as the text to store: the names trimmed and written
// compactly. A value that breaks a rule is refused with "tags: " and which.
Result<std::string> checkTags(const nlohmann::json& value);

// What an import makes of a value it cannot refuse: the names that keep the
// rules (trimmed, the first of a case-folded pair), anything else dropped.
std::string repairTags(const nlohmann::json& value);

// Names as stored text: a compact JSON array.
std::string encodeTags(const std::vector<std::string>& names);

// The form two names are compared in: Unicode simple lower case.
std::string foldTagName(std::string_view name);

}  // namespace corvella
