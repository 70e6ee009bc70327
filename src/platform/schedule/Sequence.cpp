#include "platform/schedule/Sequence.h"

#include <array>
#include <new>
#include <vector>

#include "platform/core/Assert.h"

namespace kf {
namespace {

// Blocks in steps of 64 bytes up to 4 KiB; larger frames go to the heap.
constexpr std::size_t kBlockStep = 64;
constexpr std::size_t kClassCount = 64;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KF_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(KF_ADDRESS_SANITIZER)
// The sanitizer build keeps every frame on the heap so that a use after
// destruction is still caught.
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

std::size_t ClassOf(std::size_t size) { return (size + kBlockStep - 1) / kBlockStep; }

// A size class that runs dry gets this many blocks from one allocation, so a
// level whose count of running sequences creeps up to its peak allocates
// seldom; the blocks stay with the pool for the life of the program.
constexpr std::size_t kBlocksPerRefill = 32;

std::array<std::vector<void*>, kClassCount + 1>& FreeBlocks() {
  static std::array<std::vector<void*>, kClassCount + 1> blocks;
  return blocks;
}

void Refill(std::vector<void*>& free, std::size_t sizeClass) {
  const std::size_t blockSize = sizeClass * kBlockStep;
  auto* chunk = static_cast<unsigned char*>(::operator new(blockSize* kBlocksPerRefill));
  // Room for every block the class will ever hand back, so returning one
  // never grows the list.
  free.reserve(free.capacity() + kBlocksPerRefill);
  for (std::size_t i = kBlocksPerRefill; i-- > 0;) free.push_back(chunk + i * blockSize);
}

constexpr std::size_t kSmallFrame = 512;

}  // namespace

void Sequence::ReserveSmallFrames(std::size_t count) {
  if (!kPooled) return;
  for (std::size_t sizeClass = 1; sizeClass <= ClassOf(kSmallFrame); ++sizeClass)
    while (FreeBlocks()[sizeClass].size() < count) Refill(FreeBlocks()[sizeClass], sizeClass);
}

void* Sequence::promise_type::operator new(std::size_t size) {
  const std::size_t sizeClass = ClassOf(size);
  if (!kPooled || sizeClass > kClassCount) return ::operator new(size);
  auto& free = FreeBlocks()[sizeClass];
  if (free.empty()) Refill(free, sizeClass);
  void* block = free.back();
  free.pop_back();
  return block;
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t sizeClass = ClassOf(size);
  if (!kPooled || sizeClass > kClassCount) {
    ::operator delete(frame);
    return;
  }
  FreeBlocks()[sizeClass].push_back(frame);
}

void Sequence::promise_type::unhandled_exception() noexcept {
  // Game code never throws; an escaping exception is a programming fault.
  KF_ASSERT(!"exception escaped a timed sequence");
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

}  // namespace kf
