#pragma once
// Programming faults (a broken invariant of the engine or the game code) go
// through one handler. Bad content or user input is logged and handled instead.
#include <source_location>

namespace kf {

[[noreturn]] void AssertFailed(const char* condition, std::source_location where);

}  // namespace kf

#define KF_ASSERT(condition)                                                \
  do {                                                                      \
    if (!(condition)) ::kf::AssertFailed(#condition, std::source_location::current()); \
  } while (false)
