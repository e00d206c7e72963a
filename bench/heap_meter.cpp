// Blocks are counted at their usable size, which is what they take from the heap. The scans run on
// one thread, but the counters are atomic so that a stray thread cannot tear them.

#include "heap_meter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace vesparol::bench {
namespace {

std::atomic<std::int64_t> g_liveBytes{0};
std::atomic<std::int64_t> g_peakBytes{0};

void* Allocate(std::size_t size) noexcept {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) return nullptr;
  const auto usable = static_cast<std::int64_t>(malloc_usable_size(block));
  const std::int64_t live = g_liveBytes.fetch_add(usable, std::memory_order_relaxed) + usable;
  std::int64_t peak = g_peakBytes.load(std::memory_order_relaxed);
  while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
  return block;
}

void Release(void* block) noexcept {
  if (block == nullptr) return;
  g_liveBytes.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(block)),
                        std::memory_order_relaxed);
  std::free(block);
}

void* AllocateOrThrow(std::size_t size) {
  if (void* block = Allocate(size)) return block;
  throw std::bad_alloc();
}

}  // namespace

std::int64_t LiveHeapBytes() { return g_liveBytes.load(std::memory_order_relaxed); }
std::int64_t PeakHeapBytes() { return g_peakBytes.load(std::memory_order_relaxed); }
void ResetHeapPeak() { g_peakBytes.store(LiveHeapBytes(), std::memory_order_relaxed); }

}  // namespace vesparol::bench

// Every form that allocates or frees, so that no block is counted in and not out, or the reverse.
// Over-aligned blocks keep the standard operators and are not counted.
void* operator new(std::size_t size) { return vesparol::bench::AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return vesparol::bench::AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return vesparol::bench::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return vesparol::bench::Allocate(size);
}
void operator delete(void* block) noexcept { vesparol::bench::Release(block); }
void operator delete[](void* block) noexcept { vesparol::bench::Release(block); }
void operator delete(void* block, std::size_t) noexcept { vesparol::bench::Release(block); }
void operator delete[](void* block, std::size_t) noexcept { vesparol::bench::Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept {
  vesparol::bench::Release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  vesparol::bench::Release(block);
}
