#pragma once

#include <string>

#include "app/app.h"

namespace corvella {

// Moves a reminder to now plus `minutes` (local wall clock, start of the minute) and re-arms it.
void SnoozeReminder(App& app, const std::string& id, std::int64_t minutes);
// Marks a reminder completed; for a repeating one this ends the series.
void CompleteReminder(App& app, const std::string& id);
// Takes the window out of full screen and always-on-top after an alert.
void CloseReminderAlert(App& app);

}  // namespace corvella
