/*
 * Builds the id in one pass over the key.
 */
#include "shell/desktop/application_id.h"

#include <cctype>

namespace corvella {

std::string applicationId(std::string_view instanceKey) {
  std::string id = "app.";
  bool dotted = false;
  for (char c : instanceKey) {
    if (c == '-' && !dotted) {
      id += '.';
      dotted = true;
    } else {
      // The cast is needed because isalnum is undefined for negative char values.
      id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
  }
  return id;
}

}  // namespace corvella
