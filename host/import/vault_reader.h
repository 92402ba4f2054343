#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "import/import_source.h"

namespace corvella {

// Reads a tree of Markdown files (an Obsidian or Logseq vault, or any
// folder of .md files): subfolders as folders, front matter (title, tags,
// aliases, created, updated), the Markdown as the note format, [[links]] and
// relative links between files as note links, embedded and linked files as
// attachments, inline #tags as tags. Hidden folders (.obsidian, .trash) and
// links in the file system are not followed; no file outside the folder is
// read. Answers the notes read.
Result<std::size_t> readVault(const std::filesystem::path& root, const ImportSink& sink);

// True when the folder holds a Markdown file (in it or a subfolder).
bool looksLikeVault(const std::filesystem::path& root);

// The #tags of Markdown text, outside code: "#project/alpha" yes, "#1" and
// "# Heading" no.
std::vector<std::string> inlineTags(std::string_view markdown);

}  // namespace corvella
