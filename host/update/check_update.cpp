#include "update/check_update.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "core/process.h"
#include "core/text.h"
#include "update/open_url.h"

namespace corvella {
namespace {

UpdateInfo emptyResult() { return UpdateInfo{"", "", false, kVersion}; }

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Reads a port number; nothing unless it is 1 to 65535 in plain digits.
std::optional<int> portNumber(std::string_view text) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  const int port = std::stoi(std::string(text));
  if (port < 1 || port > 65535) return std::nullopt;
  return port;
}

// Reads "name", "name:port", "[v6]" or "[v6]:port" into the endpoint; a bad
// port leaves the whole text as the name, which then fails to connect.
void parseHostPort(std::string_view text, UpdateEndpoint& out) {
  out.host = std::string(text);
  std::string_view name = text, port;
  if (text.starts_with('[')) {
    const auto close = text.find(']');
    if (close == std::string_view::npos) return;
    name = text.substr(1, close - 1);
    if (close + 1 < text.size()) {
      if (text[close + 1] != ':') return;
      port = text.substr(close + 2);
    }
  } else if (const auto colon = text.find(':'); colon != std::string_view::npos) {
    if (text.find(':', colon + 1) != std::string_view::npos) return;  // bare IPv6 without a port
    name = text.substr(0, colon);
    port = text.substr(colon + 1);
  }
  if (!port.empty() || name != text) {
    auto number = port.empty() ? std::optional<int>(out.port) : portNumber(port);
    if (!number) return;
    out.port = *number;
  }
  out.host = std::string(name);
}

// Stops a client when the time limit runs out, whatever it is waiting for.
class Watchdog {
 public:
  Watchdog(httplib::SSLClient& client, std::chrono::seconds limit)
      : thread_([this, &client, limit] {
          std::unique_lock lock(mutex_);
          if (!done_cv_.wait_for(lock, limit, [this] { return done_; })) client.stop();
        }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    done_cv_.notify_one();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
  std::thread thread_;  // last: starts once the members above exist
};

}  // namespace

nlohmann::ordered_json toJson(const UpdateInfo& info) {
  return {{"version", info.version}, {"url", info.url}, {"available", info.available},
          {"current", info.current}};
}

UpdateEndpoint updateEndpoint() {
  UpdateEndpoint endpoint;
  if (const std::string host = env("CORVELLA_UPDATE_HOST"); !host.empty()) parseHostPort(host, endpoint);
  endpoint.caFile = env("CORVELLA_UPDATE_CA_FILE");
  return endpoint;
}

UpdateInfo updateInfoFrom(std::string_view document) {
  const auto doc = nlohmann::json::parse(document, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return emptyResult();
  UpdateInfo info = emptyResult();
  for (auto [key, slot] : {std::pair{"version", &info.version}, std::pair{"url", &info.url}}) {
    auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) continue;
    if (!it->is_string()) return emptyResult();
    *slot = it->get<std::string>();
  }
  // The download address is opened in the browser: only a plain https one.
  if (!info.url.empty() && !(lowerAscii(info.url.substr(0, 8)) == "https://" && isOpenableURL(info.url)))
    info.url.clear();
  info.available = !info.version.empty() && info.version != kVersion;
  return info;
}

UpdateInfo checkUpdateAt(const UpdateEndpoint& endpoint) {
  const std::chrono::seconds limit(kUpdateTimeLimitSeconds);
  httplib::SSLClient client(endpoint.host, endpoint.port);
  client.enable_server_certificate_verification(true);
  if (!endpoint.caFile.empty()) client.set_ca_cert_path(endpoint.caFile);
  client.set_connection_timeout(limit);
  client.set_read_timeout(limit);
  client.set_write_timeout(limit);
  client.set_follow_location(false);

  int status = 0;
  std::string body;
  bool cut = false;
  httplib::Result result = [&] {
    Watchdog watchdog(client, limit);
    return client.Get(
        kUpdatePath, httplib::Headers{{"Accept", "application/json"}},
        [&](const httplib::Response& response) {
          status = response.status;
          return status == 200;  // any other answer is not read further
        },
        [&](const char* data, size_t length) {
          body.append(data, std::min(length, kUpdateMaxBody - body.size()));
          cut = body.size() == kUpdateMaxBody;
          return !cut;  // a full buffer ends the transfer; what was read is parsed
        });
  }();
  if (status != 200 || (!result && !cut)) return emptyResult();
  return updateInfoFrom(body);
}

UpdateInfo CheckUpdate() { return checkUpdateAt(updateEndpoint()); }

}  // namespace corvella
