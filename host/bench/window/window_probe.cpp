// Starts a windowed program again and again under X and measures, from the
// outside, how long it takes from process start until its window shows what
// it will keep showing ("drawn and still"), and how much memory (PSS) its
// whole process tree holds once idle. Prints "name value unit" lines, the
// median over the measured runs.
//
//   window_probe --title=Corvella [--name=PREFIX] [--runs=5] [--idle=5] -- program args...
//
// --frames prints when each new frame appeared, --save-frames=DIR keeps each as
// a PPM image (the untimed first start is run 0).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double msSince(Clock::time_point start, Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(t - start).count();
}

// A window that went away between listing and reading is not an error here.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

Window findWindow(Display* display, const std::string& title) {
  Window root = DefaultRootWindow(display), parent, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    XWindowAttributes attributes;
    if (XFetchName(display, children[i], &name) && name && title == name &&
        XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
      found = children[i];
    if (name) XFree(name);
  }
  if (children) XFree(children);
  return found;
}

// What the window shows: its size and its pixels as 0xRRGGBB (the X server's
// spare fourth byte is not drawn, so it is left out).
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

std::optional<Frame> grabFrame(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return std::nullopt;
  XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) return std::nullopt;
  Frame frame{image->width, image->height, {}};
  frame.pixels.reserve(std::size_t(frame.width) * frame.height);
  for (int y = 0; y < frame.height; ++y) {
    if (image->bits_per_pixel == 32) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(image->data + std::size_t(y) * image->bytes_per_line);
      for (int x = 0; x < frame.width; ++x) frame.pixels.push_back(row[x] & 0xffffff);
    } else {
      for (int x = 0; x < frame.width; ++x) frame.pixels.push_back(XGetPixel(image, x, y) & 0xffffff);
    }
  }
  XDestroyImage(image);
  return frame;
}

std::uint64_t hashOf(const Frame& frame) {
  std::uint64_t hash = 1469598103934665603ull ^ (std::uint64_t(frame.width) << 32 | frame.height);
  for (std::uint32_t pixel : frame.pixels) hash = (hash ^ pixel) * 1099511628211ull;
  return hash;
}

// Whether a pixel looks the same: no channel moved by more than a few levels.
// Painting a region again can round its anti-aliased edges differently (seen:
// ten pixels of a rounded corner, by 1 to 5 levels, 27 ms after the
// dashboard), which no one can see.
bool looksTheSame(std::uint32_t a, std::uint32_t b) {
  constexpr int kLevels = 8;
  for (int shift : {0, 8, 16})
    if (std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff)) > kLevels) return false;
  return true;
}

// Whether `after` shows nothing new beside `before`: it looks the same but
// for a strip at most 16 pixels wide and over twice as tall, which is what an
// overlay scrollbar fading out or a caret blinking changes (a long list's
// scrollbar fades for seconds after the list is drawn).
bool showsNothingNew(const Frame& before, const Frame& after) {
  if (before.width != after.width || before.height != after.height) return false;
  int left = after.width, right = -1, top = after.height, bottom = -1;
  for (int y = 0; y < after.height; ++y) {
    const std::size_t row = std::size_t(y) * after.width;
    for (int x = 0; x < after.width; ++x) {
      if (looksTheSame(before.pixels[row + x], after.pixels[row + x])) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return true;
  const int width = right - left + 1, height = bottom - top + 1;
  return width <= 16 && height > 2 * width;
}

// For looking at what a run showed: every new frame as DIR/run<N>-<ms>.ppm.
void saveFrame(const std::string& dir, int runNumber, double ms, const Frame& frame) {
  const std::string name = dir + "/run" + std::to_string(runNumber) + "-" + std::to_string(int(ms)) + ".ppm";
  std::ofstream out(name, std::ios::binary);
  out << "P6 " << frame.width << " " << frame.height << " 255\n";
  for (std::uint32_t pixel : frame.pixels) {
    const char rgb[3] = {char(pixel >> 16), char(pixel >> 8), char(pixel)};
    out.write(rgb, 3);
  }
}

// What --frames and --save-frames ask for.
struct Watch {
  bool print = false;
  std::string saveDir;
  int runNumber = -1;  // the untimed first start is run 0
};

// Every process whose ancestry leads to `pid`, `pid` included.
std::vector<int> processTree(int pid) {
  std::map<int, std::vector<int>> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit)) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    auto close = text.rfind(')');
    if (close == std::string::npos) continue;
    int parent = 0;
    char state = 0;
    if (std::sscanf(text.c_str() + close + 2, "%c %d", &state, &parent) == 2)
      children[parent].push_back(std::stoi(name));
  }
  std::vector<int> tree{pid};
  for (std::size_t i = 0; i < tree.size(); ++i)
    for (int child : children[tree[i]]) tree.push_back(child);
  return tree;
}

std::string commandName(int pid) {
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

// One field of a process's smaps_rollup, in kB: "Pss:" (its share of every
// page it maps) or "Anonymous:" (the memory it made itself, which no other
// program on the machine shares and so moves less with what else runs).
long rollupKb(int pid, const std::string& field) {
  std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string line;
  while (std::getline(rollup, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
  return 0;
}

struct Run {
  double mappedMs = -1;
  double readyMs = -1;
  std::map<std::string, double> pssMb;  // by command name, and "" for the whole tree
  std::map<std::string, double> anonMb;  // the same for anonymous memory
};

// Ready is the first frame after which the window only shows frames it still
// shows at the end, once nothing new has appeared for `quiet`; a frame that
// shows nothing new beside the last new one counts as that one.
Run measure(Display* display, const std::string& title, char** command, std::chrono::seconds idle,
            Watch& watch) {
  Run run;
  ++watch.runNumber;
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    execvp(command[0], command);
    std::perror("window_probe: exec");
    _exit(127);
  }
  setpgid(pid, pid);

  Window window = 0;
  while (!window && Clock::now() - start < 60s) {
    window = findWindow(display, title);
    if (!window) std::this_thread::sleep_for(5ms);
  }
  if (window) {
    run.mappedMs = msSince(start, Clock::now());
    constexpr auto quiet = 2s;
    std::vector<std::pair<Clock::time_point, std::uint64_t>> frames;
    std::set<std::uint64_t> seen;
    std::optional<Frame> lastNew;  // what `shown` names
    std::uint64_t shown = 0;
    auto lastNewAt = Clock::now();
    while (Clock::now() - lastNewAt < quiet && Clock::now() - start < 60s) {
      std::optional<Frame> frame = grabFrame(display, window);
      const auto now = Clock::now();
      if (!frame) {
        shown = 0;
        lastNew.reset();
      } else if (!lastNew || !showsNothingNew(*lastNew, *frame)) {
        shown = hashOf(*frame);
        lastNew = frame;
      }
      frames.emplace_back(now, shown);
      if (seen.insert(shown).second) {
        lastNewAt = now;
        const double ms = msSince(start, now);
        if (watch.print) std::fprintf(stderr, "window_probe: run %d, a new frame at %.0f ms\n", watch.runNumber, ms);
        if (frame && !watch.saveDir.empty()) saveFrame(watch.saveDir, watch.runNumber, ms, *frame);
      }
      std::this_thread::sleep_for(10ms);
    }
    std::set<std::uint64_t> final;
    for (const auto& [t, hash] : frames)
      if (frames.back().first - t <= quiet) final.insert(hash);
    auto ready = frames.back().first;
    for (auto it = frames.rbegin(); it != frames.rend() && final.count(it->second); ++it) ready = it->first;
    run.readyMs = msSince(start, ready);
    std::this_thread::sleep_until(ready + idle);
    for (int member : processTree(pid)) {
      const double mb = rollupKb(member, "Pss:") / 1024.0;
      run.pssMb[""] += mb;
      run.pssMb[commandName(member)] += mb;
      const double anonMb = rollupKb(member, "Anonymous:") / 1024.0;
      run.anonMb[""] += anonMb;
      run.anonMb[commandName(member)] += anonMb;
    }
  }
  // The program and its helpers share its process group.
  killpg(pid, SIGTERM);
  const auto stopping = Clock::now();
  while (processTree(pid).size() > 1 && Clock::now() - stopping < 5s) std::this_thread::sleep_for(20ms);
  killpg(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return run;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

std::string option(int argc, char** argv, const std::string& name, const std::string& fallback) {
  for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
    if (std::strncmp(argv[i], name.c_str(), name.size()) == 0) return argv[i] + name.size();
  return fallback;
}

// WebKit's helpers read as "web" and "network", the program as "host"; comm
// names are cut at 15 characters ("WebKitWebProces").
std::string processLabel(const std::string& comm, const std::string& program) {
  if (comm.rfind("WebKitWebProc", 0) == 0) return "web";
  if (comm.rfind("WebKitNetwork", 0) == 0) return "network";
  if (program.substr(0, 15) == comm) return "host";
  return "other";
}

}  // namespace

int main(int argc, char** argv) {
  int dash = 1;
  while (dash < argc && std::strcmp(argv[dash], "--") != 0) ++dash;
  if (dash + 1 >= argc) {
    std::fprintf(stderr,
                 "usage: window_probe --title=T [--name=P] [--runs=N] [--idle=S] [--frames] [--save-frames=DIR]"
                 " -- program args...\n");
    return 2;
  }
  const std::string title = option(argc, argv, "--title=", "Corvella");
  const std::string prefix = option(argc, argv, "--name=", "");
  const int runs = std::stoi(option(argc, argv, "--runs=", "5"));
  const std::chrono::seconds idle(std::stoi(option(argc, argv, "--idle=", "5")));
  const std::string program = std::filesystem::path(argv[dash + 1]).filename();
  Watch watch{option(argc, argv, "--frames", "-") != "-", option(argc, argv, "--save-frames=", "")};

  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "window_probe: no X display\n");
    return 1;
  }
  XSetErrorHandler(ignoreXErrors);

  // One start first, untimed, so files and fonts are in the page cache.
  measure(display, title, argv + dash + 1, 0s, watch);
  std::vector<double> mapped, ready;
  std::map<std::string, std::map<std::string, std::vector<double>>> memory;  // kind, label
  for (int i = 0; i < runs; ++i) {
    Run run = measure(display, title, argv + dash + 1, idle, watch);
    if (run.readyMs < 0) {
      std::fprintf(stderr, "window_probe: no window titled \"%s\" appeared\n", title.c_str());
      return 1;
    }
    std::fprintf(stderr, "window_probe: run %d mapped %.0f ms, ready %.0f ms, PSS %.1f MB\n", i + 1,
                 run.mappedMs, run.readyMs, run.pssMb[""]);
    mapped.push_back(run.mappedMs);
    ready.push_back(run.readyMs);
    for (const auto& [kind, byCommand] : {std::pair{"pss", &run.pssMb}, std::pair{"anon", &run.anonMb}}) {
      std::map<std::string, double> byLabel;
      for (const auto& [comm, mb] : *byCommand)
        if (!comm.empty()) byLabel[processLabel(comm, program)] += mb;
      byLabel["total"] = (*byCommand)[""];
      for (const auto& [label, mb] : byLabel) memory[kind][label].push_back(mb);
    }
  }
  XCloseDisplay(display);

  std::printf("%sstartup_to_ready_ms %.0f ms\n", prefix.c_str(), median(ready));
  std::printf("%sstartup_window_mapped_ms %.0f ms\n", prefix.c_str(), median(mapped));
  for (const auto& [kind, byLabel] : memory) {
    std::printf("%sidle_%s_mb %.1f MB\n", prefix.c_str(), kind.c_str(), median(byLabel.at("total")));
    for (const auto& [label, values] : byLabel)
      if (label != "total")
        std::printf("%sidle_%s_%s_mb %.1f MB\n", prefix.c_str(), kind.c_str(), label.c_str(), median(values));
  }
  return 0;
}
