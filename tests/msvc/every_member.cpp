// Reaches every member of Tovask and Tovask2 that a host built in Microsoft's C++ mode can call,
// the special members included. Compiled without optimisation and never linked, its object's
// undefined __imp_ symbols are the names the DLL must export in Microsoft's ABI.

#include "vesparol/tovask.h"

namespace {

using vesparol::PolygonTypedef;
using vesparol::RegionTypedef;
using vesparol::Tovask;
using vesparol::Tovask2;

// Tovask declares its copies, so it has no moves: a move would copy.
void UseTovask(const std::uint16_t* samples) {
  Tovask first;
  Tovask second(first);
  second = first;
  first.SetParameter(vesparol::param::width, first.GetParameter(vesparol::param::width));
  first.Init();
  first.ImageStrip16(samples, 1);
  first.DoAnalysis();
  RegionTypedef region;
  first.GetRegion(0, region);
  PolygonTypedef polygon;
  first.GetPolygon(0, polygon);
  first.Term();
  static_cast<void>(first.Version());
}

// Tovask2 declares no special member, so all six are implicit, and each is imported. No C++ library
// is at hand in Microsoft mode, so the moves are spelt as casts.
void UseTovask2() {
  Tovask2 first;
  Tovask2 second(first);
  Tovask2 third(static_cast<Tovask2&&>(first));
  third = second;
  second = static_cast<Tovask2&&>(third);
  second.SetParameterEx(vesparol::param::width, second.GetParameterEx(vesparol::param::width));
}

}  // namespace

void UseEveryMember(const std::uint16_t* samples) {
  UseTovask(samples);
  UseTovask2();
}
