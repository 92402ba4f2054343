#pragma once

#include <string>
#include <string_view>

namespace corvella {

// The key every Corvella process shares for the single-instance lock.
inline constexpr std::string_view kInstanceKey = "corvella-desktop-1a2b3c";

// The key as a D-Bus application id: "app." before it, its first hyphen made a
// dot and every other character that a bus name refuses made an underscore
// ("corvella-desktop-1a2b3c" gives "app.corvella.desktop_1a2b3c").
std::string applicationId(std::string_view instanceKey = kInstanceKey);

}  // namespace corvella
