#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "app/app.h"
#include "shell/web/web_shell.h"

namespace corvella {

struct WebServerOptions {
  int port = 0;  // 0: any free port
  // Attachments arrive as base64 of up to 25 MB, well inside this.
  std::size_t maxBodyBytes = std::size_t{64} << 20;
  // How long a connection may take to send its request line and headers.
  std::chrono::milliseconds headDeadline = std::chrono::seconds(10);
  // How long an idle event stream waits before sending a comment line.
  std::chrono::milliseconds keepAlive = std::chrono::seconds(15);
};

// The browser host's HTTP server on 127.0.0.1: the UI files with the host
// script injected into its pages, the bound operations at POST /api/call, host
// events at GET /api/events, all behind this run's session token.
class WebServer {
 public:
  WebServer(App& app, WebShell& shell, WebServerOptions options = {});
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  // Binds the port and serves on a thread of its own; returns once requests are accepted.
  Result<void> start();
  // Stops serving and ends the event streams; from any thread, any number of times.
  void stop();
  // Waits until the server has stopped.
  void wait();

  int port() const;
  const std::string& token() const;
  // The address to open, token included: http://127.0.0.1:PORT/?token=TOKEN
  std::string address() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace corvella
