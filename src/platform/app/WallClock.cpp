/*
 * Routes questions about time to one current clock, the machine's unless Use has installed
 * another. Subclasses supply UTC, the local offset and real seconds, and the base class derives
 * the local and system-clock readings from those. ScopedWallClock puts back the pointer it found,
 * so nested scopes must end in reverse order.
 */
#include "platform/app/WallClock.h"

#include <time.h>

namespace kf {
namespace {

WallClock* installed = nullptr;

}  // namespace

LocalTime WallClock::ToLocal(UtcTime utc) const {
  // With an offset of 7200 seconds, 10:00 UTC reads as 12:00 local.
  return LocalTime(utc.time_since_epoch() + LocalOffset(utc));
}

std::chrono::system_clock::time_point WallClock::SystemNow() const {
  return std::chrono::time_point_cast<std::chrono::system_clock::duration>(UtcNow());
}

WallClock& WallClock::Current() {
  static SystemWallClock machine;
  return installed ? *installed : machine;
}

void WallClock::Use(WallClock* clock) { installed = clock; }

SystemWallClock::SystemWallClock() : started_(std::chrono::steady_clock::now()) {}

UtcTime SystemWallClock::UtcNow() const {
  return std::chrono::time_point_cast<Ticks>(std::chrono::system_clock::now());
}

std::chrono::seconds SystemWallClock::LocalOffset(UtcTime utc) const {
  // floor rounds moments before 1970 down as well: half a second before the epoch becomes -1,
  // where a plain cast would give 0.
  const std::time_t seconds =
      std::chrono::floor<std::chrono::seconds>(utc).time_since_epoch().count();
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return std::chrono::seconds(0);
  return std::chrono::seconds(local.tm_gmtoff);
}

double SystemWallClock::RealtimeSinceStartup() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

void SetWallClock::Set(UtcTime utc) {
  now_ = utc;
  realSeconds_ = 0;
}

// The inverse of ToLocal: UTC is the local reading minus the offset. Going through Set also
// restarts the real seconds.
void SetWallClock::SetLocal(LocalTime local) { Set(UtcTime(local.time_since_epoch() - offset_)); }

void SetWallClock::Advance(double seconds) {
  if (!(seconds > 0)) return;  // time never runs back, and a NaN moves nothing
  now_ += std::chrono::round<Ticks>(std::chrono::duration<double>(seconds));
  realSeconds_ += seconds;
}

ScopedWallClock::ScopedWallClock(WallClock& clock) : previous_(installed) {
  WallClock::Use(&clock);
}

ScopedWallClock::~ScopedWallClock() { WallClock::Use(previous_); }

}  // namespace kf
