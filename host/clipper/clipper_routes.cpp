/*
 * Decides what a clipper request gets: a refusal, a preflight answer, the ping or a note route.
 * refuseUnread makes the checks that need no body, in the order host, path, token and declared
 * length, so the server can call it before reading one. handleClipperRequest repeats them,
 * measures the body it was given and goes on to the notes when the app lock is open. Apart from a
 * foreign host and an unknown path, answers go out through withCors.
 */
#include "clipper/clipper_routes.h"

#include <string>

#include "applock/lock_gate.h"
#include "clipper/clipper_answers.h"
#include "clipper/clipper_notes.h"
#include "clipper/clipper_token.h"
#include "core/process.h"
#include "core/text.h"

namespace corvella {
namespace {

constexpr std::string_view kNotePrefix = "/notes/";

// The router's answer for paths that are not ours: plain text, no CORS headers.
HttpResponse notOurs() { return textResponse(404, "404 page not found\n"); }

// Builds a new response so the CORS headers stand ahead of the answer's own.
HttpResponse withCors(HttpResponse response) {
  HttpResponse out;
  out.status = response.status;
  addCorsHeaders(out);
  for (auto& header : response.headers) out.headers.push_back(std::move(header));
  out.body = std::move(response.body);
  return out;
}

HttpResponse ping() {
  return jsonAnswer(200, nlohmann::ordered_json{{"app", "Corvella Desktop"}, {"version", kVersion}});
}

HttpResponse notesRoute(App& app, const HttpRequest& request) {
  if (request.method == "GET") return listClipperNotes(app);
  if (request.method == "POST") return createClipperNote(app, request.body);
  return errorAnswer(405, "method not allowed");
}

HttpResponse noteRoute(App& app, const HttpRequest& request, const std::string& id) {
  // Checked before the method: "/notes/" alone and nested paths name no note.
  if (id.empty() || id.find('/') != std::string::npos) return errorAnswer(404, "not found");
  if (request.method == "GET") return readClipperNote(app, id);
  if (request.method == "PATCH") return updateClipperNote(app, id, request.body);
  return errorAnswer(405, "method not allowed");
}

}  // namespace

bool isClipperHost(std::string_view host, int port) {
  const std::string suffix = ":" + std::to_string(port);
  // The name before the port must not be empty. With port 4100, "localhost:4100" leaves
  // "localhost" and passes, while ":4100" and a bare "localhost" fail.
  if (host.size() <= suffix.size() || !host.ends_with(suffix)) return false;
  const std::string_view name = host.substr(0, host.size() - suffix.size());
  return name == "127.0.0.1" || equalsIgnoringAsciiCase(name, "localhost");
}

std::optional<HttpResponse> refuseForeignHost(const HttpRequest& request, int port) {
  if (isClipperHost(request.header("Host").value_or(""), port)) return std::nullopt;
  return errorAnswer(403, "forbidden host");
}

HttpResponse bodyTooLargeAnswer() {
  return withCors(errorAnswer(413, "request body too large (limit 32 MiB)"));
}

std::optional<HttpResponse> refuseUnread(const HttpRequest& request, int port) {
  if (auto refused = refuseForeignHost(request, port)) return refused;
  const std::string& path = request.path;
  const bool isPing = path == "/ping";
  if (!isPing && path != "/notes" && !path.starts_with(kNotePrefix)) return notOurs();
  // The token file is read anew for every request, so a deleted file takes effect at once.
  const bool open = isPing || request.method == "OPTIONS";
  // Browsers send a preflight without the custom token header, so OPTIONS has to pass without it.
  // A missing header is compared as an empty token.
  if (!open && !tokenMatches(request.header("X-Corvella-Token").value_or(""), GetClipperToken()))
    return withCors(errorAnswer(401, "invalid token"));
  if (declaresBodyOver(request, kClipperMaxBody)) return bodyTooLargeAnswer();
  return std::nullopt;
}

HttpResponse handleClipperRequest(App& app, const HttpRequest& request, int port) {
  if (auto refused = refuseUnread(request, port)) return *refused;
  // Catches a body whose length was not declared, which refuseUnread cannot judge.
  if (request.body.size() > kClipperMaxBody) return bodyTooLargeAnswer();

  const std::string& path = request.path;
  if (request.method == "OPTIONS") {
    HttpResponse preflight;
    preflight.status = 204;
    return withCors(std::move(preflight));
  }
  // Answered ahead of the lock check, so the extension can find the app while it is locked.
  if (path == "/ping") return withCors(ping());
  // The extension learns that the notes are closed, and why, but reads nothing.
  if (appLockHolds(app)) return withCors(errorAnswer(423, "Corvella is locked"));
  if (path == "/notes") return withCors(notesRoute(app, request));
  // refuseUnread has let through no other path than one starting with the prefix, so the cut is in
  // range: "/notes/abc" gives "abc", and "/notes/" an empty id that noteRoute answers with 404.
  return withCors(noteRoute(app, request, path.substr(kNotePrefix.size())));
}

}  // namespace corvella
