/*
 * Runs raw source tags through importableTags, checks the names kept and the losses reported, and
 * confirms with checkTags that the store accepts them.
 */
#include "import/import_tags.h"

#include <gtest/gtest.h>

#include "core/tags.h"

namespace corvella {
namespace {

TEST(ImportableTags, WhatASourceBringsBecomesNamesTheNotesTake) {
  const std::string long60(60, 'x');
  std::vector<std::string> losses;
  // "work" folds into "Work", the comma becomes a blank, and 60 letters are cut to 50.
  const auto kept = importableTags({" Work ", "work", "Ärger", "ärger", "a,b", long60, "  ", "\u00e9t\u00e9"}, losses);
  EXPECT_EQ(kept, (std::vector<std::string>{"Work", "Ärger", "a b", std::string(50, 'x'), "\u00e9t\u00e9"}));
  EXPECT_EQ(losses, std::vector<std::string>{"a tag with no name"});
  // The store takes every one of them as they are.
  EXPECT_TRUE(checkTags(nlohmann::json(kept)).ok()) << checkTags(nlohmann::json(kept)).error().message;
}

}  // namespace
}  // namespace corvella
