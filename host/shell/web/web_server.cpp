#include "shell/web/web_server.h"

#include <httplib.h>

#include <atomic>
#include <csignal>
#include <mutex>
#include <optional>
#include <thread>

#include "applock/lock_gate.h"
#include "embedded_ui/ui_server.h"
#include "http/httplib/guarded_server.h"
#include "http/httplib/httplib_bridge.h"
#include "shell/web/api_call.h"
#include "shell/web/host_script.h"
#include "shell/web/request_gate.h"
#include "shell/web/session.h"

namespace corvella {
namespace {

// Each request is a task of its own; open event streams hold one worker each.
constexpr std::size_t kWorkers = 32;

// httplib writes with a plain send(): a client that hangs up mid-answer must
// cost that one answer, not the process.
void ignoreBrokenPipes() {
  static std::once_flag once;
  std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
}

std::string errorText(int status) {
  switch (status) {
    case 413: return "request body too large\n";
    case 414: return "request target too long\n";
    case 416: return "range not satisfiable\n";
    case 500: return "internal error\n";
    default: return "bad request\n";
  }
}

}  // namespace

struct WebServer::Impl {
  Impl(App& app, WebShell& shell, WebServerOptions options)
      : app(app),
        shell(shell),
        options(options),
        server({.workers = kWorkers, .headDeadline = options.headDeadline}),
        ui([a = &app] { return appLockHolds(*a); }) {}

  App& app;
  WebShell& shell;
  WebServerOptions options;
  GuardedServer server;
  UiServer ui;
  std::optional<RequestGate> gate;
  std::string token;
  int port = 0;
  std::thread thread;
  std::atomic<bool> listenEnded{false};

  // Stopping is guarded: httplib's stop must run once, and only once it is running.
  std::mutex stopMutex;
  bool running = false;
  bool stopRequested = false;
  bool stopped = false;

  void addRoutes();
  httplib::Server::HandlerResponse admit(const httplib::Request& req, httplib::Response& res);
  void serveEvents(httplib::Response& res);
  void serveUi(const httplib::Request& req, httplib::Response& res);
  void stopOnce();
  void stopIfAsked();  // under stopMutex
};

// Runs on the request line and headers alone: nothing of a body is read for a
// request without this run's session or with a declared length over the cap.
httplib::Server::HandlerResponse WebServer::Impl::admit(const httplib::Request& req,
                                                        httplib::Response& res) {
  const HttpRequest head = fromHttplib(req, {});
  auto refusal = gate->check(head, req.target);
  if (!refusal && declaresBodyOver(head, options.maxBodyBytes))
    refusal = textResponse(413, errorText(413));
  if (!refusal) return httplib::Server::HandlerResponse::Unhandled;
  toHttplib(*refusal, res);
  return httplib::Server::HandlerResponse::Handled;
}

void WebServer::Impl::serveEvents(httplib::Response& res) {
  // Registered before the answer starts, so the client misses nothing sent after it connects.
  auto subscriber = shell.events().subscribe();
  subscriber->push(": connected\n\n");
  res.set_header("Cache-Control", "no-store");
  res.set_chunked_content_provider(
      "text/event-stream",
      [subscriber, patience = options.keepAlive](std::size_t, httplib::DataSink& sink) {
        auto messages = subscriber->next(patience);
        if (!messages) {
          sink.done();
          return true;
        }
        if (messages->empty()) messages->push_back(": keep-alive\n\n");
        // A failed write means the client went away; the releaser below forgets it.
        for (const auto& message : *messages)
          if (!sink.write(message.data(), message.size())) return false;
        return true;
      },
      [hub = &shell.events(), subscriber](bool) { hub->unsubscribe(subscriber); });
}

void WebServer::Impl::serveUi(const httplib::Request& req, httplib::Response& res) {
  if (req.path.starts_with("/api/")) return toHttplib(textResponse(404, "404 page not found\n"), res);
  HttpRequest request = fromHttplib(req);
  // httplib sends no body for HEAD but counts the one it is given, and the
  // injected script changes a page's length.
  if (request.method == "HEAD") request.method = "GET";
  // The UI server answers Range itself; httplib must not cut the body a second time.
  const_cast<httplib::Request&>(req).ranges.clear();
  HttpResponse answer = ui.handle(request);
  if (auto type = answer.header("Content-Type"); type && type->starts_with("text/html"))
    answer.body = injectHostScript(answer.body);
  toHttplib(answer, res);
}

void WebServer::Impl::addRoutes() {
  server.set_pre_routing_handler(
      [this](const httplib::Request& req, httplib::Response& res) { return admit(req, res); });
  server.Post("/api/call", httplib::Server::HandlerWithContentReader(
                               [this](const httplib::Request&, httplib::Response& res,
                                      const httplib::ContentReader& reader) {
                                 auto body = readCapped(reader, options.maxBodyBytes);
                                 if (!body || body->size() > options.maxBodyBytes) {
                                   const int status = body ? 413 : 400;
                                   return toHttplib(textResponse(status, errorText(status)), res);
                                 }
                                 toHttplib(answerCall(app, *body), res);
                               }));
  server.Get("/api/events",
             [this](const httplib::Request&, httplib::Response& res) { serveEvents(res); });
  server.Get(std::string(kHostScriptPath), [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Cache-Control", "no-store");
    res.set_content(std::string(hostScript()), "text/javascript; charset=utf-8");
  });
  server.Get(".*",
             [this](const httplib::Request& req, httplib::Response& res) { serveUi(req, res); });
  server.Options(
      ".*", [this](const httplib::Request& req, httplib::Response& res) { serveUi(req, res); });
  // The UI's files take no body; one sent with another method is never read.
  const httplib::Server::HandlerWithContentReader ignoringBody =
      [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader&) {
        serveUi(req, res);
      };
  server.Post(".*", ignoringBody);
  server.Put(".*", ignoringBody);
  server.Patch(".*", ignoringBody);
  server.Delete(".*", ignoringBody);
  // Answers httplib makes itself (an oversized body, a malformed request) get a short text too.
  server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (!isAnswered(res)) res.set_content(errorText(res.status), "text/plain; charset=utf-8");
  });
}

void WebServer::Impl::stopOnce() {
  std::lock_guard lock(stopMutex);
  stopRequested = true;
  stopIfAsked();
}

void WebServer::Impl::stopIfAsked() {
  if (!stopRequested || !running || stopped) return;
  stopped = true;
  // Open event streams hold workers; they must end before the server can.
  shell.events().closeAll();
  server.stop();
}

WebServer::WebServer(App& app, WebShell& shell, WebServerOptions options)
    : impl_(std::make_unique<Impl>(app, shell, options)) {
  shell.setQuitHandler([this] { stop(); });
}

WebServer::~WebServer() {
  impl_->shell.setQuitHandler(nullptr);
  stop();
  wait();
}

Result<void> WebServer::start() {
  ignoreBrokenPipes();
  CV_ASSIGN(token, newSessionToken());
  impl_->token = std::move(token);

  auto& server = impl_->server;
  server.set_payload_max_length(impl_->options.maxBodyBytes);
  server.set_tcp_nodelay(true);  // small answers must not wait on Nagle's algorithm
  useExclusivePort(server);
  impl_->addRoutes();

  const int wanted = impl_->options.port;
  const int port = server.bindLoopback(wanted);
  if (port <= 0)
    return Error{"listen on 127.0.0.1:" + std::to_string(wanted) + ": cannot bind the port"};
  impl_->port = port;
  impl_->gate.emplace(port, impl_->token);

  impl_->thread = std::thread([impl = impl_.get()] {
    impl->server.listen_after_bind();
    impl->listenEnded = true;
  });
  while (!server.is_running() && !impl_->listenEnded)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (impl_->listenEnded) return Error{"listen on 127.0.0.1:" + std::to_string(port) + ": stopped at once"};

  std::lock_guard lock(impl_->stopMutex);
  impl_->running = true;
  impl_->stopIfAsked();  // a stop that came while it was starting
  return {};
}

void WebServer::stop() { impl_->stopOnce(); }

void WebServer::wait() {
  if (impl_->thread.joinable()) impl_->thread.join();
}

int WebServer::port() const { return impl_->port; }

const std::string& WebServer::token() const { return impl_->token; }

std::string WebServer::address() const {
  return "http://127.0.0.1:" + std::to_string(impl_->port) + "/?token=" + impl_->token;
}

}  // namespace corvella
