// The way into vesparol: hand it a preview of the scan bed and ask what lies where.
//
// One scan goes like this:
//   SetParameter   for every input in parameters.h that matters to the scan
//   Init
//   ImageStrip16   for each strip of the preview, top to bottom
//   DoAnalysis     once
//   GetParameter   for param::regionCount and the page facts
//   GetRegion, GetPolygon   for each index below that count
// Repeat for further scans, then call Term and destroy the object.
//
// Calls out of order are harmless. When nothing is found, or the scan is unusable, the answer is
// one region for the whole bed, all zero if the bed has no size. An unusable scan (senseless or
// too large a geometry, a bad strip, too little memory) is never called blank. Nothing throws: if
// memory runs out in the constructor itself, that object answers every scan with no region at all.
//
// The library starts no threads and takes no locks. The parameters belong to the process, so only
// one scan may be under way at a time, however many objects there are.

#pragma once

#include <cstdint>

#include "vesparol/parameters.h"
#include "vesparol/records.h"

#if !defined(_WIN32)
#define VESPAROL_API __attribute__((visibility("default")))
#elif defined(VESPAROL_BUILDING_LIBRARY)
#define VESPAROL_API __declspec(dllexport)
#else
#define VESPAROL_API __declspec(dllimport)
#endif

namespace vesparol {

class TovaskImpl;

class VESPAROL_API Tovask {
 public:
  Tovask() noexcept;
  ~Tovask();

  // A copy is a second handle on the same scan, which lives until its last handle is gone.
  Tovask(const Tovask& other) noexcept;
  Tovask& operator=(const Tovask& other) noexcept;

  // The version of this interface: 100.
  std::int32_t Version() const noexcept;

  // Parameters can be set and read at any time. The ids are those of parameters.h.
  void SetParameter(std::int32_t id, std::int32_t value) noexcept;
  std::int32_t GetParameter(std::int32_t id) const noexcept;

  // Starts a scan. Its width, height, depth and resolution are fixed from here on.
  void Init() noexcept;

  // Takes the next `lines` lines, any number at a time, and copies them. Lines follow each other
  // without padding; a pixel is one sample for gray, or R, G, B for colour. Samples are linear in
  // light (no gamma), 0 black to 65535 white. Lines beyond param::height are dropped. A
  // negative count, or lines without samples, make the scan unusable.
  void ImageStrip16(const std::uint16_t* samples, std::int32_t lines) noexcept;

  // Analyses the lines received and uses them up: the next scan needs a new Init.
  void DoAnalysis() noexcept;

  // The results, readable until the next Init or DoAnalysis. An index out of range gives an empty
  // box or outline; before the first Init the record is left as it is.
  void GetRegion(std::int32_t index, RegionTypedef& region) const noexcept;
  void GetPolygon(std::int32_t index, PolygonTypedef& polygon) const noexcept;

  // Ends a series of scans. The results stay readable, and Init may start another.
  void Term() noexcept;

 private:
  TovaskImpl* m_impl;
};

// Adds the 64-bit access that addresses need.
class VESPAROL_API Tovask2 : public Tovask {
 public:
  void SetParameterEx(std::int32_t id, std::int64_t value) noexcept;

  // Parameters 68, 69, 74, 77 and 78 come back as whole addresses; every other one as
  // GetParameter gives it.
  std::int64_t GetParameterEx(std::int32_t id) const noexcept;
};

}  // namespace vesparol
