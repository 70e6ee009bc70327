#pragma once
// The wall clock the game reads: now in UTC and on the device's local clock,
// and real seconds since start-up. Everything that asks what time it is goes
// through WallClock::Current(), so a test or a simulated calendar sets the
// time the whole game sees; the machine's clock serves until another is used.
//
// Moments are counted in 100-ns ticks, which reach from year 1 to far past
// year 9999 (the retention clocks store moments of that range).
#include <chrono>
#include <cstdint>
#include <ratio>

namespace kf {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using UtcTime = std::chrono::sys_time<Ticks>;
// A reading of the local clock: what the device's clock face shows.
using LocalTime = std::chrono::local_time<Ticks>;

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual UtcTime UtcNow() const = 0;
  // How far the local clock runs ahead of UTC at that moment (time zone and
  // summer time).
  virtual std::chrono::seconds LocalOffset(UtcTime utc) const = 0;
  // Real seconds since start-up, whatever the time scale or a pause does.
  virtual double RealtimeSinceStartup() const = 0;

  LocalTime LocalNow() const { return ToLocal(UtcNow()); }
  LocalTime ToLocal(UtcTime utc) const;
  // The system clock's form, for code that keeps time points of its own.
  std::chrono::system_clock::time_point SystemNow() const;

  // The clock in use: the one installed by Use, else the machine's.
  static WallClock& Current();
  // Installs a clock (not owned); null returns to the machine's.
  static void Use(WallClock* clock);
};

// The machine's clock and time zone.
class SystemWallClock final : public WallClock {
 public:
  SystemWallClock();
  UtcTime UtcNow() const override;
  std::chrono::seconds LocalOffset(UtcTime utc) const override;
  double RealtimeSinceStartup() const override;

 private:
  std::chrono::steady_clock::time_point started_;
};

// A clock that stands still until it is set or moved on, at a fixed distance
// from UTC: tests and simulated calendars drive it.
class SetWallClock final : public WallClock {
 public:
  explicit SetWallClock(UtcTime start, std::chrono::seconds localOffset = {})
      : now_(start), offset_(localOffset) {}
  UtcTime UtcNow() const override { return now_; }
  std::chrono::seconds LocalOffset(UtcTime) const override { return offset_; }
  double RealtimeSinceStartup() const override { return realSeconds_; }

  // Jumps to another moment (a later launch); real time since start-up begins again.
  void Set(UtcTime utc);
  // Puts the local clock face at this reading, keeping the distance from UTC.
  void SetLocal(LocalTime local);
  void SetLocalOffset(std::chrono::seconds offset) { offset_ = offset; }
  // Time going by while the game runs.
  void Advance(double seconds);

 private:
  UtcTime now_;
  std::chrono::seconds offset_;
  double realSeconds_ = 0;
};

// Uses a clock for as long as it lives, then the one used before.
class ScopedWallClock {
 public:
  explicit ScopedWallClock(WallClock& clock);
  ~ScopedWallClock();
  ScopedWallClock(const ScopedWallClock&) = delete;
  ScopedWallClock& operator=(const ScopedWallClock&) = delete;

 private:
  WallClock* previous_;
};

}  // namespace kf
