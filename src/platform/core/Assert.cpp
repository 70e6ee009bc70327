#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace kf {

void AssertFailed(const char* condition, std::source_location where) {
  std::fprintf(stderr, "assertion failed: %s at %s:%u (%s)\n", condition, where.file_name(),
               static_cast<unsigned>(where.line()), where.function_name());
  std::abort();
}

}  // namespace kf
