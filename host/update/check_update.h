#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace corvella {

// What the update check found: the version and download page the maker's
// server names (empty when the check failed), whether that version differs
// from the running one, and the running version.
struct UpdateInfo {
  std::string version;
  std::string url;
  bool available = false;
  std::string current;
};

// {"version","url","available","current"}, members in that order.
nlohmann::ordered_json toJson(const UpdateInfo& info);

// The update document lives at this path of the update host, over HTTPS.
inline constexpr const char* kUpdatePath = "/desktop/latest.json";
// The update host unless CORVELLA_UPDATE_HOST names another.
inline constexpr const char* kDefaultUpdateHost = "updates.corvella.app";
// The whole exchange (connection, TLS, headers, body) gets this long.
inline constexpr int kUpdateTimeLimitSeconds = 5;
// Only this much of the document is read; a longer one is cut and then fails to parse.
inline constexpr std::size_t kUpdateMaxBody = 64 * 1024;

// Where the update document is fetched from.
//   CORVELLA_UPDATE_HOST     "name" or "name:port" (IPv6 in brackets), for
//                            development and tests; default kDefaultUpdateHost:443.
//   CORVELLA_UPDATE_CA_FILE  a PEM file of the only certificates trusted for
//                            the check, for tests; default the system's store.
struct UpdateEndpoint {
  std::string host = kDefaultUpdateHost;
  int port = 443;
  std::string caFile;  // empty: the system's trust store
};
UpdateEndpoint updateEndpoint();

// Reads an update document: a JSON object whose "version" and "url" are text
// (or absent or null). A document that does not parse gives the empty result.
UpdateInfo updateInfoFrom(std::string_view document);

// Fetches the update document from an endpoint. Never fails: any failure
// (no network, time limit, status other than 200, untrusted certificate, bad
// JSON) gives the empty result, with "available" false.
UpdateInfo checkUpdateAt(const UpdateEndpoint& endpoint);

// The bound operation: checkUpdateAt(updateEndpoint()).
UpdateInfo CheckUpdate();

}  // namespace corvella
