/*
 * Replaces the global operator new and delete with malloc and free, so that an armed g_shortage
 * can refuse an allocation wherever it is made.
 */
#include "host/allocation_shortage.h"

#include <cstdlib>
#include <new>

namespace vesparol::test {

std::optional<Shortage> g_shortage;

namespace {

std::int64_t g_allocationsMade = 0;

void* Allocate(std::size_t bytes) noexcept {
  ++g_allocationsMade;
  // The count is tested before it drops: 0 refuses the next request, 2 the third. Afterwards it is
  // negative, so only `lasts` brings further refusals.
  if (g_shortage &&
      (g_shortage->allocationsLeft-- == 0 || (g_shortage->struck && g_shortage->lasts))) {
    g_shortage->struck = true;
    return nullptr;
  }
  // malloc may answer a size of 0 with null, which would pass for a shortage.
  return std::malloc(bytes == 0 ? 1 : bytes);
}

}  // namespace

std::int64_t AllocationsMade() { return g_allocationsMade; }

}  // namespace vesparol::test

// Not inlined, or the compiler would see memory from `new` go to `free`.
[[gnu::noinline]] void* operator new(std::size_t bytes) {
  if (void* memory = vesparol::test::Allocate(bytes)) return memory;
  throw std::bad_alloc();
}
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
  return vesparol::test::Allocate(bytes);
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
