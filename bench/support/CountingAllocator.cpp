#include "CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The replaced operators pair malloc with free, which GCC cannot see through
// once it inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<long> allocations{0};
std::atomic<bool> watching{false};

}  // namespace

// Out of line and empty: a debugger's breakpoint here stops at each watched allocation.
[[gnu::noinline]] void kf::bench::WatchedAllocation() { asm volatile(""); }
void kf::bench::WatchAllocations(bool on) { watching.store(on, std::memory_order_relaxed); }

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (watching.load(std::memory_order_relaxed)) kf::bench::WatchedAllocation();
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

long kf::bench::AllocationCount() { return allocations.load(std::memory_order_relaxed); }
