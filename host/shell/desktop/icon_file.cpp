/*
 * Looks for the icon in two places in order, checking only that a regular file is there; the image
 * is not opened, so its size is taken from the path.
 */
#include "shell/desktop/icon_file.h"

#include <string>
#include <system_error>

namespace corvella {
namespace {

bool isFile(const std::filesystem::path& p) {
  std::error_code ec;
  // The error_code form does not throw, so a path that cannot be examined counts as missing.
  return std::filesystem::is_regular_file(p, ec);
}

std::filesystem::path themeFolder(const std::filesystem::path& executable) {
  // Drops the program's name, then its folder: /usr/bin/corvella gives /usr/share/icons.
  return executable.parent_path().parent_path() / "share" / "icons";
}

std::filesystem::path installedPng(const std::filesystem::path& theme, int size) {
  const std::string n = std::to_string(size);
  return theme / "hicolor" / (n + "x" + n) / "apps" / "corvella.png";
}

}  // namespace

std::optional<std::filesystem::path> findIconFile(const std::filesystem::path& executable,
                                                  const std::filesystem::path& sourceIcons,
                                                  int size) {
  const auto installed = installedPng(themeFolder(executable), size);
  if (isFile(installed)) return installed;
  const auto source = sourceIcons / ("corvella-" + std::to_string(size) + ".png");
  if (isFile(source)) return source;
  return std::nullopt;
}

}  // namespace corvella
