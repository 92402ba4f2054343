/*
 * Reads the automation switch from the environment and connects a WebKit context to an existing
 * view. The connection takes two steps: the context's automation-started signal brings a session,
 * and that session's create-web-view signal is then answered with the view.
 */
#include "shell/gtk/automation.h"

#include <cstdlib>
#include <string_view>

namespace corvella {
namespace {

WebKitWebView* onCreateWebView(WebKitAutomationSession*, gpointer view) {
  return WEBKIT_WEB_VIEW(view);
}

void onAutomationStarted(WebKitWebContext*, WebKitAutomationSession* session, gpointer view) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "Corvella");
  webkit_application_info_set_version(info, 1, 0, 0);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(onCreateWebView), view);
}

}  // namespace

bool automationRequested() {
  const char* flag = std::getenv("CORVELLA_AUTOMATION");
  return flag && std::string_view(flag) == "1";
}

void allowAutomation(WebKitWebContext* context, WebKitWebView* view) {
  webkit_web_context_set_automation_allowed(context, TRUE);
  // The view travels as plain signal data without a reference, so it must outlive any session the
  // context can start.
  g_signal_connect(context, "automation-started", G_CALLBACK(onAutomationStarted), view);
}

}  // namespace corvella
