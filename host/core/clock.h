#pragma once

#include <atomic>
#include <chrono>
#include <string>

namespace corvella {

using TimePoint = std::chrono::system_clock::time_point;

// The one source of "now" for everything that depends on it (purge, snapshots,
// scheduler, backups), so tests can move time.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimePoint now() const = 0;
};

class SystemClock final : public Clock {
 public:
  TimePoint now() const override { return std::chrono::system_clock::now(); }
};

// A clock that stands still until told otherwise.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(TimePoint start) : now_(start.time_since_epoch().count()) {}
  TimePoint now() const override { return TimePoint(TimePoint::duration(now_.load())); }
  void set(TimePoint t) { now_ = t.time_since_epoch().count(); }
  void advance(std::chrono::seconds by) {
    now_ += std::chrono::duration_cast<TimePoint::duration>(by).count();
  }

 private:
  std::atomic<TimePoint::duration::rep> now_;
};

// The host timestamp: UTC, RFC 3339, whole seconds, suffix Z ("2026-12-15T07:30:00Z").
std::string formatISO(TimePoint t);

// Parses a host timestamp; false when the text is not one.
bool parseISO(const std::string& text, TimePoint& out);

// The moment `days` calendar days before `t`, counted on the local calendar
// (so a daylight-saving change in between keeps the wall-clock time).
TimePoint localDaysBefore(TimePoint t, int days);

}  // namespace corvella
