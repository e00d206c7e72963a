// On a plain page nearly every pixel falls into the same bin, and one counter would make each
// increment wait for the one before; neighbouring pixels therefore count into separate copies,
// chosen by the low bits of the column, which are added up at the end. A run whose channels
// agree, as every run of a gray page does, is counted on red alone and joins all three channels
// at the end. A block of sixteen pixels of one colour puts its pixels of the level into the bins
// of the first copy at once, since only the sums of the copies are read.

#include "zoning/blobs/level_colours.h"

#include <bit>

#include "regiontoolkit/channel_agreement.h"
#include "zoning/blobs/flat_blocks.h"

namespace vesparol::zoning {
namespace {

constexpr int kByteValues = 256;
constexpr int kHistogramCopies = 4;
static_assert((kHistogramCopies & (kHistogramCopies - 1)) == 0, "copies by the column's low bits");

int CopyOf(int x) { return x & (kHistogramCopies - 1); }

using HistogramCopies = std::array<std::array<int, kByteValues>, kHistogramCopies>;

// The pixels of the level among the sixteen from x on.
int LevelPixelsInBlock(const std::uint8_t* levels, int x, std::uint8_t code) {
  return std::popcount(BytesEqualMask(levels + x, kMaskBytes, code));
}

void CountGrayRun(HistogramCopies& gray, const std::uint8_t* levels, const std::uint8_t* red,
                  Range run, std::uint8_t code) {
  const auto countEach = [&](int from, int end) {
    for (int x = from; x < end; ++x) {
      if (levels[x] == code) ++gray[CopyOf(x)][red[x]];
    }
  };
  int x = run.start;
  for (; x + kFlatBlockPixels <= run.end; x += kFlatBlockPixels) {
    if (IsFlatBlock(red, x)) {
      gray[0][red[x]] += LevelPixelsInBlock(levels, x, code);
    } else {
      countEach(x, x + kFlatBlockPixels);
    }
  }
  countEach(x, run.end);
}

void CountColourRun(std::array<HistogramCopies, 3>& copies, const std::uint8_t* levels,
                    const PixelRow& row, Range run, std::uint8_t code) {
  const auto countEach = [&](int from, int end) {
    for (int x = from; x < end; ++x) {
      if (levels[x] != code) continue;
      const int copy = CopyOf(x);
      ++copies[0][copy][row.red[x]];
      ++copies[1][copy][row.green[x]];
      ++copies[2][copy][row.blue[x]];
    }
  };
  int x = run.start;
  for (; x + kFlatBlockPixels <= run.end; x += kFlatBlockPixels) {
    if (IsFlatColourBlock(row, x)) {
      const int count = LevelPixelsInBlock(levels, x, code);
      copies[0][0][row.red[x]] += count;
      copies[1][0][row.green[x]] += count;
      copies[2][0][row.blue[x]] += count;
    } else {
      countEach(x, x + kFlatBlockPixels);
    }
  }
  countEach(x, run.end);
}

}  // namespace

ColourHistograms CountLevelColours(const RunShape& shape, const ByteMap& levels,
                                   const std::array<ByteMap, 3>& planes, std::uint8_t code) {
  std::array<HistogramCopies, 3> copies{};
  HistogramCopies grayRuns{};
  ForEachRun(shape, levels.Bounds(), [&](int y, Range run) {
    const PixelRow row{planes[0].Row(y).data(), planes[1].Row(y).data(), planes[2].Row(y).data()};
    if (ChannelsAgree(planes, y, run)) {
      CountGrayRun(grayRuns, levels.Row(y).data(), row.red, run, code);
    } else {
      CountColourRun(copies, levels.Row(y).data(), row, run, code);
    }
  });
  ColourHistograms histograms;
  for (int channel = 0; channel < 3; ++channel) {
    histograms[channel].assign(kByteValues, 0);
    for (int copy = 0; copy < kHistogramCopies; ++copy) {
      for (int value = 0; value < kByteValues; ++value) {
        histograms[channel][value] += copies[channel][copy][value] + grayRuns[copy][value];
      }
    }
  }
  return histograms;
}

}  // namespace vesparol::zoning
