#pragma once
// Programming faults (a broken invariant of the engine or the game code) go
// through one handler. Bad content or user input is logged and handled instead.

namespace kf {

[[noreturn]] void AssertFailed(const char* condition, const char* file, int line);

}  // namespace kf

#define KF_ASSERT(condition)                                              \
  do {                                                                    \
    if (!(condition)) ::kf::AssertFailed(#condition, __FILE__, __LINE__); \
  } while (false)
