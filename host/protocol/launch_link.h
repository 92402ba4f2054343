#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace corvella {

// A parsed launch link: corvella://<host>?<query>.
struct LaunchLink {
  std::string host;
  std::map<std::string, std::string> query;  // the first value of each name

  std::string param(const std::string& name) const {
    auto it = query.find(name);
    return it == query.end() ? std::string() : it->second;
  }
};

// The link an argument holds, or nothing when it is not a launch link: longer
// than 10 characters, beginning with "corvella://" exactly, and a valid URL.
std::optional<LaunchLink> parseLaunchLink(std::string_view argument);

}  // namespace corvella
