// What the rules of the geometry scoring pass share: the lengths they measure by, one region's
// increments as the rules add them, and the rules themselves. Each rule that recognises a kind
// of junk adds a row of class increments and so decides the region.

#pragma once

#include <array>
#include <optional>

#include "zoning/classify/geometry/region_measures.h"
#include "zoning/core/class_scores.h"
#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

using ClassRow = std::array<double, kClassCount>;

// In pixels of the analysis image, scaled from lengths at 75 dpi.
struct GeometryLengths {
  int unit = 1;
  int tinySide = 1;
  int speckArea = 0;
  double shortRun = 0;
  int longRun = 1;
  int innerMargin = 1;
  int near = 1;
  int edgeLimit = 3;
};

struct Increments {
  ClassRow byClass{};
  bool decided = false;

  void Add(const ClassRow& row) {
    for (int k = 0; k < kClassCount; ++k) byClass[k] += row[k];
    decided = true;
  }
  double Junk() const { return byClass[static_cast<int>(RegionClass::JUNK)]; }
  void AddJunk(double value) { byClass[static_cast<int>(RegionClass::JUNK)] += value; }
};

struct RegionWork {
  int i = 0;
  Increments increments;
  std::optional<AlongSkewMeasures> along;  // Measured when a rule first needs it.
  bool loose = false;
};

struct GeometryPass {
  ZoningState& state;
  GeometryLengths lengths;

  RegionRecord& Region(int i) { return state.m_regions[i]; }
  double SquareUnit() const { return static_cast<double>(lengths.unit) * lengths.unit; }
};

const AlongSkewMeasures& AlongSkew(GeometryPass& pass, RegionWork& work);

// Specks, text-born scratches and cut-outs of background.
void ScoreTinySpeck(GeometryPass& pass, RegionWork& work);
void ScoreThinTextMark(GeometryPass& pass, RegionWork& work);
[[nodiscard]] ZoningStatus ScoreNoOffLevelInk(GeometryPass& pass, RegionWork& work);

// Thin or small regions loose on the page or in a background, and text rims. ScoreLooseShape sets
// work.loose, which ScoreLooseOtherRegion goes by.
[[nodiscard]] ZoningStatus ScoreLooseShape(GeometryPass& pass, RegionWork& work);
[[nodiscard]] ZoningStatus ScoreTextRim(GeometryPass& pass, RegionWork& work);
void ScoreLooseOtherRegion(GeometryPass& pass, RegionWork& work);

}  // namespace vesparol::zoning
