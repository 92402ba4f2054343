/*
 * Keeps the window's size, position and maximised state in a JSON file between runs. Loading lays
 * each usable key over the defaults and then corrects values unfit for opening a window; saving
 * writes the whole struct. Both use the same key names, so a new field needs a line in each.
 */
#include "settings/settings.h"

#include <nlohmann/json.hpp>

#include "core/data_dir.h"

namespace corvella {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kMinimisedParking = -30000;

// A key of the wrong type (or out of range) is skipped; the others still apply.
void readInt(const json& doc, const char* key, int& out) {
  auto it = doc.find(key);
  if (it == doc.end() || !(it->is_number_integer() || it->is_number_unsigned())) return;
  auto v = it->get<std::int64_t>();
  if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<int>(v);
}

void readBool(const json& doc, const char* key, bool& out) {
  auto it = doc.find(key);
  if (it != doc.end() && it->is_boolean()) out = it->get<bool>();
}

}  // namespace

std::string settingsPath() {
  auto dir = dataDir();
  return dir ? (*dir / "settings.json").string() : std::string();
}

AppSettings loadSettings() {
  AppSettings s;
  const std::string path = settingsPath();
  if (path.empty()) return s;
  auto text = readFile(path);
  if (!text) return s;
  // With exceptions off, broken JSON gives a discarded value, which is not an object, so the
  // defaults stand.
  json doc = json::parse(*text, nullptr, false);
  if (doc.is_object()) {
    readInt(doc, "window_width", s.window_width);
    readInt(doc, "window_height", s.window_height);
    readInt(doc, "window_x", s.window_x);
    readInt(doc, "window_y", s.window_y);
    readBool(doc, "maximized", s.maximized);
    readBool(doc, "has_position", s.has_position);
  }
  // Each side is corrected alone: a stored 100 by 900 becomes 1280 by 900.
  if (s.window_width < 200) s.window_width = 1280;
  if (s.window_height < 150) s.window_height = 800;
  // One coordinate is enough: x = -32000 with y = 40 clears has_position, while x and y keep their
  // values.
  if (s.window_x <= kMinimisedParking || s.window_y <= kMinimisedParking) s.has_position = false;
  return s;
}

void saveSettings(const AppSettings& s) {
  const std::string path = settingsPath();
  if (path.empty()) return;
  if (!makePrivateDir(fs::path(path).parent_path())) return;
  nlohmann::ordered_json doc;
  doc["window_width"] = s.window_width;
  doc["window_height"] = s.window_height;
  doc["window_x"] = s.window_x;
  doc["window_y"] = s.window_y;
  doc["maximized"] = s.maximized;
  doc["has_position"] = s.has_position;
  (void)writeFile(path, doc.dump(2), fs::perms(0644));
}

}  // namespace corvella
