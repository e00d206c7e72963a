/*
 * Checks that Guarded turns bad_alloc and length_error into VS_FAILED and passes on the callable's
 * own status when nothing is thrown.
 */
#include "imagelib/core/entry_guard.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace vesparol::imagelib {
namespace {

TEST(EntryGuard, LackOfMemoryIsAFailure) {
  EXPECT_EQ(Guarded([]() -> VardenmorStatus { throw std::bad_alloc(); }), VS_FAILED);
  EXPECT_EQ(Guarded([]() -> VardenmorStatus { throw std::length_error("vector"); }), VS_FAILED);
  EXPECT_EQ(Guarded([] { return VS_EMPTY; }), VS_EMPTY);
}

}  // namespace
}  // namespace vesparol::imagelib
