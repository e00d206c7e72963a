// The one place where the library turns an exception into a status.

#pragma once

#include <exception>

#include "imagelib/core/status.h"

namespace vesparol::imagelib {

// Runs the body of an entry point. The steps throw only for lack of memory: std::bad_alloc, or
// std::length_error for a size beyond the address space. It returns a status, or a struct that
// starts with one.
template <typename Body>
auto Guarded(Body body) noexcept -> decltype(body()) {
  try {
    return body();
  } catch (const std::exception&) {
    return {VS_FAILED};
  }
}

}  // namespace vesparol::imagelib
