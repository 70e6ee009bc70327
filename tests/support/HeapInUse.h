#pragma once
// What the program holds on the heap now, for soak tests that play the same
// thing again and again and check that nothing is kept from one time to the
// next; and how many times to play again (KERBFIST_SOAK_ROUNDS=N for a long
// soak, two by default).
#include <malloc.h>

#include <cstddef>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KERBFIST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KERBFIST_ASAN 1
#endif
#ifdef KERBFIST_ASAN
// The address sanitizer's count of what the program holds (its runtime has it
// with both compilers; only clang ships the header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace kf::test {

inline std::size_t LiveHeapBytes() {
#ifdef KERBFIST_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

inline int SoakRounds() {
  const char* rounds = std::getenv("KERBFIST_SOAK_ROUNDS");
  const int asked = rounds ? std::atoi(rounds) : 0;
  return asked > 0 ? asked : 2;
}

}  // namespace kf::test
