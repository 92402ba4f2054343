#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "import/import_source.h"

namespace corvella {

// What a source that writes its pages as a Markdown tree asks of the reader.
struct VaultOptions {
  // The name a note or folder shows for its file's stem or folder's name; the name itself when absent.
  std::function<std::string(const std::string& name)> shownName = {};
  // A note whose Markdown opens with "# Heading" takes it as its title, and the heading leaves the content.
  bool titleFromHeading = false;
  // The Markdown's own #tags are tags (a source that has no such thing says no).
  bool inlineTags = true;
  // Changes a note's Markdown (its title heading already out) before it is converted.
  std::function<void(std::string& markdown)> adjustMarkdown = {};
  // Tags to add to notes, by their path relative to the root.
  std::map<std::filesystem::path, std::vector<std::string>> moreTags = {};
  // Notes made apart from the tree that links may point at: their path relative to the root, and their id.
  std::map<std::filesystem::path, std::string> moreNotes = {};
  // Given every note's id by its path relative to the root, once all are known.
  std::function<void(const std::map<std::filesystem::path, std::string>& ids)> idsKnown = {};
};

// Reads a tree of Markdown files (an Obsidian or Logseq vault, or any
// folder of .md files): subfolders as folders, front matter (title, tags,
// aliases, created, updated), the Markdown as the note format, [[links]] and
// relative links between files as note links, embedded and linked files as
// attachments, inline #tags as tags. Hidden folders (.obsidian, .trash) and
// links in the file system are not followed; no file outside the folder is
// read. Answers the notes read.
Result<std::size_t> readVault(const std::filesystem::path& root, const ImportSink& sink, const VaultOptions& options = {});

// True when the folder holds a Markdown file (in it or a subfolder).
bool looksLikeVault(const std::filesystem::path& root);

// The #tags of Markdown text, outside code: "#project/alpha" yes, "#1" and
// "# Heading" no.
std::vector<std::string> inlineTags(std::string_view markdown);

}  // namespace corvella
