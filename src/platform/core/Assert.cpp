/*
 * Prints the failed condition and its place to stderr, then aborts the process.
 */
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace kf {

void AssertFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "assertion failed: %s at %s:%d\n", condition, file, line);
  std::abort();
}

}  // namespace kf
