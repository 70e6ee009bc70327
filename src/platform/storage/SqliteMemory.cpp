#include "platform/storage/SqliteMemory.h"

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>

namespace kf {
namespace {

// Blocks come in sizes of a power of two or one and a half times one, from 16
// bytes to 64 KiB (a page of the cache fits), so a kept block wastes at most a
// third of itself. Bigger ones go straight back to the heap.
constexpr std::size_t kSmallestBlock = 16;
constexpr int kKeptSizes = 25;  // 16, 24, 32, 48, … 65536
constexpr int kNotKept = kKeptSizes;

constexpr std::size_t BlockSize(int kept) {
  const std::size_t power = kSmallestBlock << (kept / 2);
  return kept % 2 == 0 ? power : power + power / 2;
}

int KeptSizeFor(std::size_t size) {
  for (int kept = 0; kept < kKeptSizes; ++kept)
    if (size <= BlockSize(kept)) return kept;
  return kNotKept;
}

// In front of every block; 16 bytes keep the block itself aligned as the heap's are.
struct alignas(16) BlockHeader {
  std::int32_t kept;   // its size's place, or kNotKept
  std::int32_t bytes;  // what it holds
};
static_assert(sizeof(BlockHeader) == 16);

// A kept block waiting for its next use holds the next one of its size.
struct FreeBlock {
  FreeBlock* next;
};

std::mutex keptMutex;  // SQLite may allocate on any thread that uses it
std::array<FreeBlock*, kKeptSizes> keptBlocks{};
std::atomic<long> blocksTaken{0};

BlockHeader& HeaderOf(void* memory) { return *(static_cast<BlockHeader*>(memory) - 1); }

// Through operator new, so that whatever counts the game's allocations counts these too.
void* TakeFromHeap(int kept, std::size_t bytes) {
  void* memory = ::operator new(sizeof(BlockHeader) + bytes, std::nothrow);
  if (!memory) return nullptr;
  blocksTaken.fetch_add(1, std::memory_order_relaxed);
  auto* header = static_cast<BlockHeader*>(memory);
  *header = {kept, static_cast<std::int32_t>(bytes)};
  return header + 1;
}

void* Allocate(int size) {
  const std::size_t wanted = size > 0 ? static_cast<std::size_t>(size) : 1;
  const int kept = KeptSizeFor(wanted);
  if (kept == kNotKept) return TakeFromHeap(kNotKept, wanted);
  {
    const std::lock_guard lock(keptMutex);
    if (FreeBlock* block = keptBlocks[kept]) {
      keptBlocks[kept] = block->next;
      return block;
    }
  }
  return TakeFromHeap(kept, BlockSize(kept));
}

void Release(void* memory) {
  if (!memory) return;
  const int kept = HeaderOf(memory).kept;
  if (kept == kNotKept) {
    ::operator delete(&HeaderOf(memory));
    return;
  }
  const std::lock_guard lock(keptMutex);
  auto* block = static_cast<FreeBlock*>(memory);
  block->next = keptBlocks[kept];
  keptBlocks[kept] = block;
}

int SizeOf(void* memory) { return memory ? HeaderOf(memory).bytes : 0; }

void* Resize(void* memory, int size) {
  if (!memory) return Allocate(size);
  if (size <= SizeOf(memory)) return memory;
  void* moved = Allocate(size);
  if (!moved) return nullptr;
  std::memcpy(moved, memory, static_cast<std::size_t>(SizeOf(memory)));
  Release(memory);
  return moved;
}

int RoundUp(int size) {
  const int kept = KeptSizeFor(size > 0 ? static_cast<std::size_t>(size) : 1);
  return kept == kNotKept ? size : static_cast<int>(BlockSize(kept));
}

int Start(void*) { return SQLITE_OK; }
void Stop(void*) {}

}  // namespace

bool UseKeptSqliteMemory() {
  static const bool used = [] {
    static const sqlite3_mem_methods methods{&Allocate, &Release, &Resize, &SizeOf,
                                             &RoundUp,  &Start,   &Stop,   nullptr};
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
  }();
  return used;
}

long SqliteBlocksTakenFromHeap() { return blocksTaken.load(std::memory_order_relaxed); }

}  // namespace kf
