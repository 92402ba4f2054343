#pragma once

#include <string>
#include <string_view>

namespace corvella {

// A notification body as the notification service reads it: the service takes
// the body as markup, so "<", ">", "&" and quotes in the user's text are
// escaped and shown as written instead of being taken as tags or links.
std::string notificationBody(std::string_view text);

}  // namespace corvella
