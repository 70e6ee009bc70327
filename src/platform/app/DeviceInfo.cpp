/*
 * Works out physical memory from the system's page count and page size, in whole megabytes.
 */
#include "platform/app/DeviceInfo.h"

#include <unistd.h>

namespace kf {

int SystemMemoryMb() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  // sysconf answers -1 for a value it cannot give.
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

}  // namespace kf
