// The exported classes: handles on a TovaskImpl, which does all the work.
//
// The DLL carries its own C++ runtime, so an exception that left it would end the host's process.
// A handle whose TovaskImpl could not be made is therefore null, and answers nothing.

#include "vesparol/tovask.h"

#include <utility>

#include "host/tovask_impl.h"
#include "services/parameter_store.h"

namespace vesparol {
namespace {

static_assert(sizeof(Tovask) == sizeof(void*) && sizeof(Tovask2) == sizeof(void*));

TovaskImpl* Create() noexcept {
  try {
    return new TovaskImpl;
  } catch (...) {
    return nullptr;
  }
}

TovaskImpl* Share(TovaskImpl* impl) noexcept {
  if (impl != nullptr) impl->AddHandle();
  return impl;
}

void Release(TovaskImpl* impl) noexcept {
  if (impl != nullptr && impl->DropHandle() == 0) delete impl;
}

}  // namespace

Tovask::Tovask() noexcept : m_impl(Create()) {}

Tovask::~Tovask() { Release(m_impl); }

Tovask::Tovask(const Tovask& other) noexcept : m_impl(Share(other.m_impl)) {}

Tovask& Tovask::operator=(const Tovask& other) noexcept {
  if (this != &other) Release(std::exchange(m_impl, Share(other.m_impl)));
  return *this;
}

std::int32_t Tovask::Version() const noexcept { return kInterfaceVersion; }

void Tovask::SetParameter(std::int32_t id, std::int32_t value) noexcept {
  TovaskImpl::SetParameter(id, value);
}

std::int32_t Tovask::GetParameter(std::int32_t id) const noexcept {
  return static_cast<std::int32_t>(TovaskImpl::GetParameter(id));
}

void Tovask::Init() noexcept {
  if (m_impl != nullptr) m_impl->Init();
}

void Tovask::ImageStrip16(const std::uint16_t* samples, std::int32_t lines) noexcept {
  if (m_impl != nullptr) m_impl->ImageStrip16(samples, lines);
}

void Tovask::DoAnalysis() noexcept {
  if (m_impl != nullptr) {
    m_impl->DoAnalysis();
  } else {
    // The table may still hold another object's answer.
    ParameterStore::Set(param::regionCount, 0);
    ParameterStore::Set(param::blankPage, 0);
  }
}

void Tovask::GetRegion(std::int32_t index, RegionTypedef& region) const noexcept {
  if (m_impl == nullptr) return;
  if (const auto found = m_impl->GetRegion(index)) region = *found;
}

void Tovask::GetPolygon(std::int32_t index, PolygonTypedef& polygon) const noexcept {
  if (m_impl == nullptr) return;
  if (const auto found = m_impl->GetPolygon(index)) polygon = *found;
}

void Tovask::Term() noexcept {
  if (m_impl != nullptr) m_impl->Term();
}

void Tovask2::SetParameterEx(std::int32_t id, std::int64_t value) noexcept {
  TovaskImpl::SetParameter(id, value);
}

std::int64_t Tovask2::GetParameterEx(std::int32_t id) const noexcept {
  return TovaskImpl::GetParameter(id);
}

}  // namespace vesparol
