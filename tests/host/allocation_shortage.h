// The host tests' operator new, which runs out of memory on demand: at one allocation, or at it and
// every one after. It counts what it serves, so that a test can spread its shortages over a scan.

#pragma once

#include <cstdint>
#include <optional>

namespace vesparol::test {

struct Shortage {
  std::int64_t allocationsLeft = 0;
  bool lasts = false;  // Every later allocation fails too.
  bool struck = false;
};

// A shortage is armed while this holds one; `struck` then says whether it came.
extern std::optional<Shortage> g_shortage;

// Every allocation so far, served or refused.
std::int64_t AllocationsMade();

// Runs `work` with the shortage armed, and says whether it came.
template <typename Work>
bool StrikesDuring(Shortage shortage, Work&& work) {
  g_shortage = shortage;
  work();
  const bool struck = g_shortage->struck;
  g_shortage.reset();
  return struck;
}

}  // namespace vesparol::test
