/*
 * Gives a test its own config folder through the environment, and builds UTC moments that do not
 * depend on the machine's time zone.
 */
#include "support/temp_config.h"

#include <cstdlib>
#include <ctime>

namespace corvella::testing {
namespace fs = std::filesystem;

TempConfig::TempConfig() {
  std::string pattern = (fs::temp_directory_path() / "corvella-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so it needs the string's own buffer.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  if (const char* prev = std::getenv("XDG_CONFIG_HOME")) {
    previous_ = prev;
    hadPrevious_ = true;
  }
  ::setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
}

TempConfig::~TempConfig() {
  if (hadPrevious_)
    ::setenv("XDG_CONFIG_HOME", previous_.c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
  std::error_code ec;
  // A test may have made the root read-only; errors land in ec, so the destructor does not throw.
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(root_, ec);
}

TimePoint utc(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  // tm counts years from 1900 and months from 0: March 2026 becomes 126 and 2.
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return std::chrono::system_clock::from_time_t(timegm(&t));
}

TimePoint fixedNow() { return utc(2026, 3, 10, 12); }

}  // namespace corvella::testing
