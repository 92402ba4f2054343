#include "clipper/clipper_http.h"

#include "clipper/clipper_answers.h"
#include "clipper/clipper_routes.h"
#include "http/httplib/httplib_bridge.h"

namespace corvella {
namespace {

constexpr const char* kEveryPath = ".*";

}  // namespace

void installClipperRoutes(httplib::Server& server, App& app, const int& port) {
  // A foreign Host, a path that is not ours, a wrong token and a declared
  // length over the cap are refused before any body is read, and the connection is closed so that
  // the unread body is never taken for a next request.
  server.set_pre_routing_handler([&port](const httplib::Request& req, httplib::Response& res) {
    auto refused = refuseUnread(fromHttplib(req, {}), port);
    if (!refused) return httplib::Server::HandlerResponse::Unhandled;
    refused->headers.emplace_back("Connection", "close");
    toHttplib(*refused, res);
    return httplib::Server::HandlerResponse::Handled;
  });

  auto withoutBody = [&app, &port](const httplib::Request& req, httplib::Response& res) {
    toHttplib(handleClipperRequest(app, fromHttplib(req, req.body), port), res);
  };
  auto withBody = [&app, &port](const httplib::Request& req, httplib::Response& res,
                                const httplib::ContentReader& reader) {
    auto body = readCapped(reader, kClipperMaxBody);
    if (!body) {
      // httplib answers 413 itself for a declared length over the cap; keep its
      // status but give the answer our JSON body.
      toHttplib(res.status == 413 ? bodyTooLargeAnswer() : textResponse(400, "bad request\n"), res);
      return;
    }
    toHttplib(handleClipperRequest(app, fromHttplib(req, std::move(*body)), port), res);
  };
  server.Get(kEveryPath, withoutBody);
  server.Options(kEveryPath, withoutBody);
  server.Post(kEveryPath, httplib::Server::HandlerWithContentReader(withBody));
  server.Put(kEveryPath, httplib::Server::HandlerWithContentReader(withBody));
  server.Patch(kEveryPath, httplib::Server::HandlerWithContentReader(withBody));
  server.Delete(kEveryPath, httplib::Server::HandlerWithContentReader(withBody));

  // Over-long bodies that never reach a handler still get the JSON answer.
  server.set_error_handler(httplib::Server::HandlerWithResponse(
      [](const httplib::Request&, httplib::Response& res) {
        if (res.status != 413 || isAnswered(res)) return httplib::Server::HandlerResponse::Unhandled;
        toHttplib(bodyTooLargeAnswer(), res);
        return httplib::Server::HandlerResponse::Handled;
      }));
}

}  // namespace corvella
