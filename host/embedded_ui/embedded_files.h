#pragma once

#include <span>
#include <string_view>

namespace corvella {

// One file of the UI build compiled into the program: "/index.html", "/assets/...".
struct EmbeddedFile {
  std::string_view path;
  std::string_view bytes;
};

// Every embedded file, sorted by path; empty when the program was built without a UI build.
std::span<const EmbeddedFile> embeddedFiles();

// The file at `path`, or null.
const EmbeddedFile* findEmbedded(std::string_view path);

// The page-side bridge scripts, "/webkit.js" for the window and "/http.js" for
// the browser host; the build stops without them.
std::span<const EmbeddedFile> embeddedBridgeScripts();

// The bridge script at `path` ("/webkit.js"); empty if there is none.
std::string_view embeddedBridgeScript(std::string_view path);

}  // namespace corvella
