#include "shell/gtk/host_bridge.h"

#include <string>

#include "shell/desktop/bridge_script.h"
#include "shell/desktop/call_message.h"
#include "shell/desktop/main_thread.h"

namespace corvella {
namespace {

// A reply held until its answer is known; WebKit wants each one answered once.
// The answer goes as the reply's error text, which reaches the page as a
// rejection carrying exactly that text (the bridge script reads it there).
// It never goes as a script value: WebKit carries a value to the page through
// a script context of its own, which it drops after ten idle seconds and makes
// anew on the next message, and a value made in a context kept from the
// question corrupts the new one's strings. Text needs no script context.
struct PendingReply {
  WebKitScriptMessageReply* message;

  explicit PendingReply(WebKitScriptMessageReply* m)
      : message(webkit_script_message_reply_ref(m)) {}

  void answer(const std::string& text) {
    CV_ASSERT_MAIN_THREAD();
    webkit_script_message_reply_return_error_message(message, text.c_str());
    drop();
  }

  // Lets the question go unanswered; WebKit then resolves it with nothing.
  void drop() {
    CV_ASSERT_MAIN_THREAD();
    webkit_script_message_reply_unref(message);
  }
};

// A view not yet set, or one without an address, counts as foreign and is refused.
bool fromOwnPage(const HostBridge& bridge) {
  const char* uri = bridge.view ? webkit_web_view_get_uri(bridge.view) : nullptr;
  return uri && isOwnPage(uri);
}

gboolean onCall(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* message,
                gpointer data) {
  CV_ASSERT_MAIN_THREAD();
  auto& bridge = *static_cast<HostBridge*>(data);
  PendingReply reply(message);
  if (!fromOwnPage(bridge)) {
    reply.answer(errorReply("bad call: not the app's own page"));
    return TRUE;
  }
  if (!jsc_value_is_string(value)) {
    reply.answer(errorReply("bad call: not a JSON object"));
    return TRUE;
  }
  char* text = jsc_value_to_string(value);
  std::string call(text);
  g_free(text);

  App& app = bridge.app;
  bridge.calls.started();
  const bool queued = app.workers().submit([&bridge, call = std::move(call), reply]() mutable {
    std::string answer = answerCall(bridge.app, call);
    // Once the loop has closed the reply is dropped with the page.
    main_thread::post([&bridge, reply, answer = std::move(answer)]() mutable {
      bridge.calls.answered();
      reply.answer(answer);
    });
  });
  if (!queued) {
    bridge.calls.answered();
    reply.answer(errorReply("quitting"));
  }
  return TRUE;
}

gboolean onAskForEvents(WebKitUserContentManager*, JSCValue*,
                        WebKitScriptMessageReply* message, gpointer data) {
  CV_ASSERT_MAIN_THREAD();
  auto& bridge = *static_cast<HostBridge*>(data);
  PendingReply reply(message);
  if (!fromOwnPage(bridge)) {
    reply.answer("[]");
    return TRUE;
  }
  bridge.mailbox.ask([reply](const std::string* events) mutable {
    if (events)
      reply.answer(*events);
    else
      reply.drop();
  });
  return TRUE;
}

void handle(WebKitUserContentManager* manager, const char* name, GCallback callback,
            HostBridge& bridge) {
  // The part after "::" limits the callback to messages for this one name. Connecting before
  // registering leaves no moment when a message could arrive unheard.
  const std::string signal = std::string("script-message-with-reply-received::") + name;
  g_signal_connect(manager, signal.c_str(), callback, &bridge);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, name, nullptr);
}

}  // namespace

void installHostBridge(WebKitUserContentManager* manager, HostBridge& bridge) {
  // The script goes into the top frame only. With no allow or block list it is added whatever the
  // address, which is why each handler checks the page itself.
  WebKitUserScript* script = webkit_user_script_new(
      std::string(bridgeScript()).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);

  handle(manager, kBridgeHandlerName, G_CALLBACK(onCall), bridge);
  handle(manager, kEventsHandlerName, G_CALLBACK(onAskForEvents), bridge);
}

}  // namespace corvella
