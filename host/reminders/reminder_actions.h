#pragma once

#include <cstdint>
#include <string>

#include "app/app.h"

namespace corvella {

// Snoozes reach a year ahead at most; a launch link may ask for any number.
inline constexpr std::int64_t kMaxSnoozeMinutes = 365 * 24 * 60;

// Moves a reminder to now plus `minutes` (local wall clock, start of the
// minute; 0 to kMaxSnoozeMinutes, clamped) and re-arms it.
void SnoozeReminder(App& app, const std::string& id, std::int64_t minutes);
// Marks a reminder completed; for a repeating one this ends the series.
void CompleteReminder(App& app, const std::string& id);
// Takes the window out of full screen and always-on-top after an alert.
void CloseReminderAlert(App& app);

}  // namespace corvella
