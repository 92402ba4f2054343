// Feeds the clipper's request handling arbitrary methods, paths, tokens, Host
// headers and bodies against a real database file, and checks what every
// answer must satisfy.
//
// An input is split at line feeds:
//   line 1  three bytes: the method ('0' GET, '1' POST, '2' PATCH, '3' OPTIONS,
//           '4' PUT, '5' DELETE, '6' HEAD, other bytes line 3 verbatim), the
//           token ('0' none, '1' the paired one, '2' a short wrong one, '3' a
//           wrong one of the same length, other bytes line 3 verbatim) and the
//           Host ('0' 127.0.0.1:port, '1' localhost:port, '2' a foreign name,
//           '3' none, other bytes line 3 verbatim)
//   line 2  the path
//   line 3  the raw method, token or Host the selectors above ask for
//   rest    the body
// Every input starts from the same notes and the same token file, so a crash
// reproduces alone.
#include <cstdint>

#include "fuzz_support.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/app.h"
#include "clipper/clipper_routes.h"
#include "core/data_dir.h"
#include "db/open_db.h"
#include "dbapi/rows.h"

namespace {

using corvella::HttpRequest;
using corvella::HttpResponse;
using corvella::Json;

constexpr int kPort = corvella::kClipperPort;
constexpr const char* kToken = "5f0c2b1e-8a4d-4c3e-9b7a-1d2e3f405162";

constexpr const char* kReset = R"sql(
DELETE FROM notes; DELETE FROM note_versions;
INSERT INTO notes (id, title, content, user_id, pinned, created_at, position, is_deleted,
                   deleted_at) VALUES
  ('n1', 'Plan <b>&</b>', 'first', '00000000-0000-4000-8000-000000000001', 1,
   '2026-03-01T09:00:00Z', 1, 0, NULL),
  ('n2', 'Empty', '', '00000000-0000-4000-8000-000000000001', 0,
   '2026-03-02T09:00:00Z', 2, 0, NULL),
  ('gone', 'Trashed', 'old', '00000000-0000-4000-8000-000000000001', 0,
   '2026-03-03T09:00:00Z', 0, 1, '2026-03-05T09:00:00Z');
)sql";

class NullNotifier : public corvella::Notifier {
 public:
  void notify(const corvella::Toast&) override {}
};

struct Harness {
  corvella::ManualClock clock = corvella::fuzz::fixedClock();
  NullNotifier notifier;
  corvella::App app{clock, notifier};
  bool verbose = corvella::fuzz::verboseAnswers();
};

Harness* harness = nullptr;

using corvella::fuzz::fail;

void reset(corvella::Database& db) { corvella::fuzz::resetTables(db, kReset); }

using corvella::fuzz::nextField;

char selector(std::string_view header, std::size_t i) { return i < header.size() ? header[i] : '0'; }

std::string pickMethod(char s, std::string_view raw) {
  constexpr const char* kMethods[] = {"GET", "POST", "PATCH", "OPTIONS", "PUT", "DELETE", "HEAD"};
  const unsigned choice = static_cast<unsigned char>(s - '0');
  return choice < std::size(kMethods) ? kMethods[choice] : std::string(raw);
}

// The token sent, and whether it is the paired one.
std::pair<std::optional<std::string>, bool> pickToken(char s, std::string_view raw) {
  switch (s) {
    case '0': return {std::nullopt, false};
    case '1': return {kToken, true};
    case '2': return {"nope", false};
    case '3': return {std::string(std::string_view(kToken).size(), 'f'), false};
    default: return {std::string(raw), raw == kToken};
  }
}

std::optional<std::string> pickHost(char s, std::string_view raw) {
  switch (s) {
    case '0': return "127.0.0.1:" + std::to_string(kPort);
    case '1': return "localhost:" + std::to_string(kPort);
    case '2': return "evil.example:" + std::to_string(kPort);
    case '3': return std::nullopt;
    default: return std::string(raw);
  }
}

bool isClipperPath(const std::string& path) {
  return path == "/ping" || path == "/notes" || path.starts_with("/notes/");
}

bool hasCors(const HttpResponse& r) {
  return r.header("Access-Control-Allow-Origin") == "*" &&
         r.header("Access-Control-Allow-Methods") == "GET, POST, PATCH, OPTIONS" &&
         r.header("Access-Control-Allow-Headers") == "Content-Type, X-Corvella-Token";
}

// What every answer must satisfy, given what the request was.
void check(const HttpRequest& request, const HttpResponse& r, bool hostOk, bool tokenOk) {
  const std::string status = std::to_string(r.status);
  switch (r.status) {
    case 200: case 201: case 204: case 400: case 401: case 403: case 404: case 405: case 413: break;
    default: fail("unexpected status", status + " " + r.body);
  }
  if (hostOk != (r.status != 403)) fail("host decision", status);
  if (r.status == 401 && tokenOk) fail("paired token refused", request.path);
  const bool tokenRoute = request.path != "/ping" && request.method != "OPTIONS";
  if (isClipperPath(request.path) && tokenRoute && !tokenOk && r.status != 401 && r.status != 413 &&
      r.status != 403)
    fail("token route answered without the token", status);
  const bool routed = hostOk && isClipperPath(request.path);
  if (hasCors(r) != routed) fail("CORS headers", status + " " + request.path);
  if (r.status == 204 && !r.body.empty()) fail("204 with a body", r.body);

  if (r.header("Content-Type") != "application/json") return;
  Json doc = Json::parse(r.body, nullptr, false);
  if (doc.is_discarded()) fail("answer is not JSON", r.body);
  if (r.status == 201) {
    if (!doc.is_array() || doc.size() != 1 || !doc[0].is_object() || !doc[0]["id"].is_string())
      fail("created row", r.body);
    return;
  }
  if (r.body.empty() || r.body.back() != '\n') fail("JSON answer without its line feed", r.body);
  if (r.body.find_first_of("<>&") != std::string::npos) fail("markup characters unescaped", r.body);
  if (r.status >= 400 && !(doc.is_object() && doc["error"].is_string()))
    fail("error answer without its message", r.body);
}

void checkIndex(corvella::Database& db) {
  if (auto ran = db.run("INSERT INTO notes_fts(notes_fts, rank) VALUES ('integrity-check', 1)"); !ran)
    fail("notes_fts", ran.error().message);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvella::fuzz::useScratchConfig();
  harness = new Harness;
  harness->app.setDatabase(corvella::fuzz::openScratchDatabase(harness->clock));
  auto dir = corvella::dataDir();
  if (!dir) fail("data folder", dir.error().message);
  if (auto written = corvella::writeFile(*dir / "clipper-token.txt", kToken,
                                         std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_write);
      !written)
    fail("token file", written.error().message);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string_view header = nextField(rest);
  const std::string_view path = nextField(rest);
  const std::string_view raw = nextField(rest);
  const std::string_view body = nextField(rest, true);

  HttpRequest request;
  request.method = pickMethod(selector(header, 0), raw);
  request.path = std::string(path);
  request.body = std::string(body);
  const auto [token, tokenOk] = pickToken(selector(header, 1), raw);
  if (token) request.headers.emplace_back("X-Corvella-Token", *token);
  const auto host = pickHost(selector(header, 2), raw);
  if (host) request.headers.emplace_back("Host", *host);
  const bool hostOk = host && corvella::isClipperHost(*host, kPort);

  auto db = harness->app.db();
  reset(*db);
  const HttpResponse response = corvella::handleClipperRequest(harness->app, request, kPort);
  if (harness->verbose)
    std::fprintf(stderr, "%s %s -> %d %s\n", request.method.c_str(), request.path.c_str(),
                 response.status, response.body.c_str());
  check(request, response, hostOk, tokenOk);
  checkIndex(*db);
  return 0;
}
