/*
 * Finds the program's folders and reads and writes its files, answering failures as Errors.
 * dataDir() builds on configDir() and touches nothing on disk, so callers create the folder
 * themselves, with makePrivateDir() when it must be closed to others. updateFile() joins
 * readFile() and writeFile(), and the latter writes through ReplacingFile.
 */
#include "core/data_dir.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/replacing_file.h"

namespace corvella {
namespace fs = std::filesystem;

Result<fs::path> configDir() {
  // A relative or empty value is passed over: XDG_CONFIG_HOME=conf with HOME=/home/u gives
  // /home/u/.config.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return fs::path(xdg);
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".config";
  return Error{"neither $XDG_CONFIG_HOME nor $HOME are defined"};
}

Result<fs::path> dataDir() {
  CV_ASSIGN(base, configDir());
  return base / "Corvella";
}

Result<void> makeDirs(const fs::path& dir) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return {};
  fs::path partial;
  // Goes down from the root: for /a/b/c it looks at /, /a, /a/b and /a/b/c, and creates those that
  // are missing.
  for (const auto& part : dir) {
    partial /= part;
    if (partial.empty() || fs::is_directory(partial, ec)) continue;
    // EEXIST is let through because another process may have created the folder since the check;
    // the test after the loop catches a name that is no directory.
    if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
      return Error{"mkdir " + partial.string() + ": " + std::strerror(errno)};
  }
  if (!fs::is_directory(dir, ec)) return Error{"mkdir " + dir.string() + ": not a directory"};
  return {};
}

Result<void> makePrivateDir(const fs::path& dir) {
  CV_TRY(makeDirs(dir.parent_path()));
  if (::mkdir(dir.c_str(), 0700) == 0) return {};
  if (errno != EEXIST) return Error{"mkdir " + dir.string() + ": " + std::strerror(errno)};
  struct stat info;
  if (::stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    return Error{"mkdir " + dir.string() + ": not a directory"};
  // Best effort: a folder someone else owns is still usable.
  if ((info.st_mode & 077) != 0) (void)::chmod(dir.c_str(), info.st_mode & 0700);
  return {};
}

Result<void> makePrivateFile(const fs::path& file) {
  // Without O_TRUNC an existing file keeps its contents, and 0600 applies only to a file created
  // here.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return Error{"open " + file.string() + ": " + std::strerror(errno)};
  struct stat info;
  // Drops group and other bits and leaves the owner's as they are: 0644 & 077 is 044, so the mode
  // becomes 0600.
  if (::fstat(fd, &info) == 0 && (info.st_mode & 077) != 0) (void)::fchmod(fd, info.st_mode & 0700);
  ::close(fd);
  return {};
}

Result<void> writeFile(const fs::path& file, std::string_view bytes, fs::perms mode) {
  CV_ASSIGN(out, ReplacingFile::create(file, mode));
  CV_TRY(out.write(bytes));
  return out.finish();
}

Result<std::string> readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Error{"open " + file.string() + ": " + std::strerror(errno)};
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) return Error{"read " + file.string() + ": read failed"};
  return s.str();
}

Result<bool> updateFile(const fs::path& file,
                        const std::function<std::string(const std::string&)>& change,
                        fs::perms mode) {
  std::error_code ec;
  fs::path target = file;
  // Resolved first, because replacing the path itself would put a plain file where the link was.
  if (fs::is_symlink(file, ec)) {
    target = fs::weakly_canonical(file, ec);
    if (ec) return Error{"resolve " + file.string() + ": " + ec.message()};
  }
  std::string current;
  if (fs::exists(target, ec)) {
    // Never replace what could not be read.
    CV_ASSIGN(text, readFile(target));
    current = std::move(text);
  } else if (ec) {
    // Not being able to tell whether the file exists must not pass for its absence, or `change`
    // would start from empty text.
    return Error{"stat " + target.string() + ": " + ec.message()};
  }
  const std::string next = change(current);
  // An absent file is written even when `change` answers "", so the call then creates an empty
  // file and answers true.
  if (next == current && fs::exists(target, ec)) return false;
  CV_TRY(writeFile(target, next, mode));
  return true;
}

}  // namespace corvella
