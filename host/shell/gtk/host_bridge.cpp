#include "shell/gtk/host_bridge.h"

#include <string>

#include "shell/desktop/bridge_script.h"
#include "shell/desktop/call_message.h"
#include "shell/desktop/main_thread.h"

namespace corvella {
namespace {

void reply(WebKitScriptMessageReply* reply, JSCContext* context, const std::string& answer) {
  JSCValue* value = jsc_value_new_string(context, answer.c_str());
  webkit_script_message_reply_return_value(reply, value);
  g_object_unref(value);
  webkit_script_message_reply_unref(reply);
  g_object_unref(context);
}

gboolean onCall(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* message,
                gpointer data) {
  App& app = *static_cast<App*>(data);
  JSCContext* context = jsc_value_get_context(value);
  g_object_ref(context);
  webkit_script_message_reply_ref(message);
  if (!jsc_value_is_string(value)) {
    reply(message, context, errorReply("bad call: not a JSON object"));
    return TRUE;
  }
  char* text = jsc_value_to_string(value);
  std::string call(text);
  g_free(text);

  const bool queued = app.workers().submit([&app, call = std::move(call), message, context] {
    std::string answer = answerCall(app, call);
    // Once the loop has closed the reply is dropped with the page.
    main_thread::post(
        [message, context, answer = std::move(answer)] { reply(message, context, answer); });
  });
  if (!queued) reply(message, context, errorReply("quitting"));
  return TRUE;
}

}  // namespace

void installHostBridge(WebKitUserContentManager* manager, App& app) {
  WebKitUserScript* script = webkit_user_script_new(
      std::string(bridgeScript()).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);

  const std::string signal =
      std::string("script-message-with-reply-received::") + kBridgeHandlerName;
  g_signal_connect(manager, signal.c_str(), G_CALLBACK(onCall), &app);
  webkit_user_content_manager_register_script_message_handler_with_reply(
      manager, kBridgeHandlerName, nullptr);
}

}  // namespace corvella
