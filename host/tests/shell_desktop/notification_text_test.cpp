/*
 * Checks that notificationBody turns user text into markup that carries no tags and reads back as
 * the very same text. GLib's markup parser does the reading, so the test does not care which
 * escapes the body uses.
 */
#include "shell/desktop/notification_text.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <string>

namespace corvella {
namespace {

// The text a markup reader takes from a body, or nothing when it is not markup.
std::optional<std::string> readAsMarkup(const std::string& body) {
  std::string text;
  GMarkupParser parser{};
  // GLib passes a length and no terminating zero, and may deliver the text in pieces, hence the
  // append.
  parser.text = [](GMarkupParseContext*, const gchar* t, gsize n, gpointer out, GError**) {
    static_cast<std::string*>(out)->append(t, n);
  };
  GMarkupParseContext* context = g_markup_parse_context_new(&parser, G_MARKUP_DEFAULT_FLAGS, &text, nullptr);
  // GLib rejects a document without a root element, so even the empty body needs this wrapper.
  const std::string document = "<body>" + body + "</body>";
  const bool parsed = g_markup_parse_context_parse(context, document.c_str(), -1, nullptr) &&
                      g_markup_parse_context_end_parse(context, nullptr);
  g_markup_parse_context_free(context);
  if (!parsed) return std::nullopt;
  return text;
}

TEST(NotificationBody, ReadsBackAsTheUsersOwnText) {
  const std::string texts[] = {
      "Call the bank",
      "<b>bold</b> & <i>not</i>",
      "<a href=\"https://example.com\">open me</a>",
      "Tom & Jerry's \"show\" > 5 < 7",
      "&amp; stays as typed",
      "Caf\xc3\xa9 \xf0\x9f\x8e\x89",
      "",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const std::string body = notificationBody(text);
    // The reader ignores tags, so an added empty element would slip past the comparison below.
    EXPECT_EQ(body.find('<'), std::string::npos);
    EXPECT_EQ(readAsMarkup(body), text);
  }
}

}  // namespace
}  // namespace corvella
