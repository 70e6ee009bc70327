#pragma once
// Heap allocations made so far by the benchmark program: every benchmark links
// a counting replacement of operator new, so that "no allocation per frame"
// can be measured (and kept out of the test programs, whose sanitizer needs
// its own allocator).
namespace kf::bench {

long AllocationCount();

// While watching, every allocation also calls WatchedAllocation, where a
// debugger can stop to show who allocates in a frame that should not
// (gdb: break kf::bench::WatchedAllocation, then bt).
void WatchAllocations(bool on);
void WatchedAllocation();

}  // namespace kf::bench
