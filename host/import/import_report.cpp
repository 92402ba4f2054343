/*
 * Turns the finished report into the JSON handed to the window.
 */
#include "import/import_report.h"

namespace corvella {

nlohmann::json ImportReport::toJson() const {
  // Made an array explicitly, so an import without losses gives an empty list and not null.
  nlohmann::json lost = nlohmann::json::array();
  for (const auto& loss : losses) lost.push_back({{"note", loss.note}, {"what", loss.what}});
  return {{"source", source},     {"notes", notes},     {"folders", folders},
          {"attachments", attachments}, {"reminders", reminders}, {"noteIds", noteIds},
          {"losses", lost},       {"remarks", remarks}};
}

}  // namespace corvella
