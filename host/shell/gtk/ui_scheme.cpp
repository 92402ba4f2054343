/*
 * Serves the page's scheme inside WebKit by turning each scheme request into a plain HttpRequest
 * and its HttpResponse back into a WebKit response. The request is unpacked on the main thread,
 * handled on a worker and finished on the main thread again. A path that cannot be decoded, or a
 * pool that takes no more work, is answered at once without reaching the UI server.
 */
#include "shell/gtk/ui_scheme.h"

#include <libsoup/soup.h>
#include <strings.h>

#include "shell/desktop/main_thread.h"

namespace corvella {
namespace {

HttpHeaders requestHeaders(WebKitURISchemeRequest* request) {
  HttpHeaders headers;
  SoupMessageHeaders* soup = webkit_uri_scheme_request_get_http_headers(request);
  if (!soup) return headers;
  SoupMessageHeadersIter iter;
  soup_message_headers_iter_init(&iter, soup);
  const char* name = nullptr;
  const char* value = nullptr;
  while (soup_message_headers_iter_next(&iter, &name, &value)) headers.emplace_back(name, value);
  return headers;
}

void finish(WebKitURISchemeRequest* request, const HttpResponse& answer) {
  CV_ASSERT_MAIN_THREAD();
  // Copies the body, so the stream stays readable after `answer` is gone.
  GBytes* bytes = g_bytes_new(answer.body.data(), answer.body.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(answer.body.size()));
  webkit_uri_scheme_response_set_status(response, answer.status, nullptr);
  if (auto type = answer.header("Content-Type"))
    webkit_uri_scheme_response_set_content_type(response, std::string(*type).c_str());

  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : answer.headers) {
    // The stream's length stands for the body's; a HEAD answer's length would contradict it.
    if (strcasecmp(name.c_str(), "Content-Length") == 0) continue;
    // Appended rather than replaced, so a header name that occurs twice keeps both values.
    soup_message_headers_append(headers, name.c_str(), value.c_str());
  }
  // WebKit checks CORS on its own origin's scheme loads too (module scripts,
  // fetch); the page's origin is the only one ever let in.
  soup_message_headers_replace(headers, "Access-Control-Allow-Origin", kUiOrigin);
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers

  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

struct UiScheme {
  const UiServer& server;
  WorkerPool& workers;
};

void onRequest(WebKitURISchemeRequest* request, gpointer data) {
  auto* scheme = static_cast<UiScheme*>(data);
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  // Decodes percent escapes: "/a%20b" becomes "/a b". A malformed escape or an encoded NUL gives
  // null, which is answered with 400.
  char* path = g_uri_unescape_string(webkit_uri_scheme_request_get_path(request), nullptr);
  if (!path) {
    finish(request, textResponse(400, "bad request path\n"));
    return;
  }
  HttpRequest http{method ? method : "GET", path, requestHeaders(request)};
  g_free(path);

  // Attachments are read from disk: off the main thread, answered back on it.
  g_object_ref(request);
  // The reference just taken keeps the request alive across both thread hops; the worker only
  // carries the pointer and works on the copied HttpRequest. The server is captured directly, not
  // through `scheme`, which WebKit may free while the task still runs.
  const bool queued = scheme->workers.submit([server = &scheme->server, request, http = std::move(http)] {
    HttpResponse answer = server->handle(http);
    main_thread::post([request, answer = std::move(answer)] {
      finish(request, answer);
      g_object_unref(request);
    });
  });
  // The refused task never runs, so the request is finished and its reference dropped here
  // instead.
  if (!queued) {
    finish(request, textResponse(503, "quitting\n"));
    g_object_unref(request);
  }
}

}  // namespace

void registerUiScheme(WebKitWebContext* context, const UiServer& server, WorkerPool& workers) {
  // The context owns the UiScheme and frees it through the last callback; it holds references
  // only, so the server and the pool are untouched.
  webkit_web_context_register_uri_scheme(
      context, kUiScheme, onRequest, new UiScheme{server, workers},
      [](gpointer scheme) { delete static_cast<UiScheme*>(scheme); });
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kUiScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kUiScheme);
}

}  // namespace corvella
