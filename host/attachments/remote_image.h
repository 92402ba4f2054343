#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "attachments/attachments.h"
#include "core/result.h"

namespace corvella {

// How far one image download may go.
struct ImageDownloadLimits {
  std::size_t maxBytes = kMaxAttachmentBytes;
  std::chrono::seconds timeLimit{15};  // connection, answer and body together
};

// The stored extension for an image recognised from its first bytes (png,
// jpg, gif, webp, avif, bmp, ico), or "" for anything else. SVG is not taken:
// it can carry script.
std::string imageExtension(std::string_view head);

// Fetches one image a note points at (an http or https address), once, and
// stores it as an attachment; answers "/attachments/<name>". Only the user's
// click on "Download into this note" calls this: nothing else fetches.
Result<std::string> DownloadImage(std::string_view url, const ImageDownloadLimits& limits = {});

}  // namespace corvella
