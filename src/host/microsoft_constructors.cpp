// The constructors of Tovask and Tovask2 as a host built by Microsoft's compiler calls them.
//
// The DLL exports every member a second time, under Microsoft's decorated name (see
// microsoft_names.def). Both compilers pass `this` in ECX and leave the callee to pop the
// arguments, so most of those names lead straight to the members GCC made. A constructor is the
// exception: Microsoft's hands `this` back in EAX, and callers rely on it, while GCC's returns
// nothing. Each function here builds the object in the caller's storage and gives its address.
//
// Tovask2's destructor and assignments need nothing of their own: Tovask2 adds no member to
// Tovask, whose part starts at the same address, and Tovask's copy assignment already gives `this`
// back. Tovask has no moves, so Tovask2's move constructor and move assignment copy.

#include <new>
#include <utility>

#include "vesparol/tovask.h"

// GCC applies thiscall to free functions too, but says that it is meant for members.
#pragma GCC diagnostic ignored "-Wattributes"

namespace vesparol {

extern "C" __attribute__((thiscall)) Tovask* vesparol_ConstructTovask(void* storage) noexcept {
  return ::new (storage) Tovask;
}

extern "C" __attribute__((thiscall)) Tovask* vesparol_CopyTovask(void* storage,
                                                                 const Tovask& other) noexcept {
  return ::new (storage) Tovask(other);
}

extern "C" __attribute__((thiscall)) Tovask2* vesparol_ConstructTovask2(void* storage) noexcept {
  return ::new (storage) Tovask2;
}

extern "C" __attribute__((thiscall)) Tovask2* vesparol_CopyTovask2(void* storage,
                                                                   const Tovask2& other) noexcept {
  return ::new (storage) Tovask2(other);
}

extern "C" __attribute__((thiscall)) Tovask2* vesparol_MoveTovask2(void* storage,
                                                                   Tovask2& other) noexcept {
  return ::new (storage) Tovask2(std::move(other));
}

}  // namespace vesparol
