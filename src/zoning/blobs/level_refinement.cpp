// A level blob holds every pixel of its gray level, yet on a colour page a red mark and a blue
// panel can share a gray. The blob's own colour is the main peak of each channel's histogram over
// its pixels; pixels well off that colour on some channel go back to the label map as content.
//
// Along the blob's edge, anti-aliasing leaves single pixels whose gray lies between the blob and
// its neighbour, and the refined cell shapes leave one-pixel gaps at the image border. A pixel that
// sits on a strictly monotone gray ramp from the blob to another claimed pixel, or alone between
// the blob and the border, is taken in, and the blob is traced anew around what it then covers.

#include "zoning/blobs/level_refinement.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <span>
#include <utility>
#include <vector>

#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/shape_record.h"
#include "regiontoolkit/tracing.h"
#include "zoning/blobs/blob_runs.h"
#include "zoning/blobs/byte_search.h"
#include "zoning/blobs/byte_transpose.h"
#include "zoning/blobs/level_colours.h"
#include "zoning/blobs/off_window_pixels.h"
#include "zoning/core/histograms.h"

namespace vesparol::zoning {
namespace {

constexpr int kByteValues = 256;

// The colour window grows by more the tighter the peaks are: by the first margin below the first
// mean width, by the second below the second, by the last otherwise.
constexpr int kTightPeakWidth = 16;
constexpr int kMediumPeakWidth = 32;
constexpr int kTightPeakMargin = 32;
constexpr int kMediumPeakMargin = 16;
constexpr int kWidePeakMargin = 8;
// A window that comes this near an end of the scale reaches it.
constexpr int kScaleEndSnap = 8;

// A channel whose window holds less of the blob than this is looser about distances.
constexpr double kDominantChannelShare = 0.95;
constexpr int kLooseChannelLimit = 96;
constexpr int kStrictChannelLimit = 128;
constexpr int kFarChannelDistance = 128;
constexpr int kFarColourDistance = 192;

// ---- The colour split.

struct ChannelWindow {
  int lo = 0;
  int hi = 0;
  int mean = 0;
  int limit = kStrictChannelLimit;
};

// The code that the blob's pixels carry in the extraction's level map.
std::uint8_t LevelCodeOf(const BlobRecord& blob, int levelCount) {
  if (blob.m_level < 1 || blob.m_level > levelCount) return 0;
  return static_cast<std::uint8_t>(256 >> blob.m_level);
}

ChannelWindow MainPeakWindow(const std::vector<int>& histogram, int levelCount) {
  const MainPeak peak = FindMainHistogramPeak(histogram, levelCount);
  std::vector<int> inPeak(histogram.size(), 0);
  std::copy(histogram.begin() + peak.lo, histogram.begin() + peak.hi, inPeak.begin() + peak.lo);
  return {.lo = peak.lo, .hi = peak.hi, .mean = HistogramMeanBin(inPeak)};
}

int WindowMargin(const std::array<ChannelWindow, 3>& windows) {
  int widths = 0;
  for (const ChannelWindow& window : windows) widths += window.hi - window.lo;
  const int meanWidth = (widths + 1) / 3;
  if (meanWidth < kTightPeakWidth) return kTightPeakMargin;
  if (meanWidth < kMediumPeakWidth) return kMediumPeakMargin;
  return kWidePeakMargin;
}

void Widen(ChannelWindow& window, int margin) {
  window.lo -= margin;
  if (window.lo < kScaleEndSnap) window.lo = 0;
  window.hi += margin;
  if (window.hi > kByteValues - kScaleEndSnap) window.hi = kByteValues;
}

void SetLimit(ChannelWindow& window, const std::vector<int>& histogram, std::int64_t total) {
  const std::int64_t held = std::accumulate(histogram.begin() + window.lo,
                                            histogram.begin() + window.hi, std::int64_t{0});
  const double share = total < 1 ? 1.0 : static_cast<double>(held) / static_cast<double>(total);
  window.limit = share < kDominantChannelShare ? kLooseChannelLimit : kStrictChannelLimit;
}

std::array<ChannelWindow, 3> BlobColourWindows(const ColourHistograms& histograms, int levelCount) {
  std::array<ChannelWindow, 3> windows;
  for (int channel = 0; channel < 3; ++channel) {
    windows[channel] = MainPeakWindow(histograms[channel], levelCount);
  }
  const int margin = WindowMargin(windows);
  const std::int64_t total =
      std::accumulate(histograms[0].begin(), histograms[0].end(), std::int64_t{0});
  for (int channel = 0; channel < 3; ++channel) {
    Widen(windows[channel], margin);
    SetLimit(windows[channel], histograms[channel], total);
  }
  return windows;
}

// For a colour outside some channel's window.
bool IsFarFromMean(const std::array<ChannelWindow, 3>& windows, std::array<int, 3> colour) {
  std::array<int, 3> distance{};
  bool beyondLimit = false;
  for (int channel = 0; channel < 3; ++channel) {
    distance[channel] = std::abs(colour[channel] - windows[channel].mean);
    beyondLimit = beyondLimit || distance[channel] >= windows[channel].limit;
  }
  return *std::ranges::max_element(distance) >= kFarChannelDistance ||
         distance[0] + distance[1] + distance[2] >= kFarColourDistance || beyondLimit;
}

// Most pixels lie inside all three windows and are passed over without a closer look.
void HandBackOffColour(const BlobRecord& blob, ZoningState& state) {
  const std::uint8_t code = LevelCodeOf(blob, state.m_levelCount);
  const std::array<ChannelWindow, 3> windows = BlobColourWindows(
      CountLevelColours(blob.m_runs, state.m_levelMap, state.m_planes, code), state.m_levelCount);
  const ChannelRanges ranges{Range{windows[0].lo, windows[0].hi},
                             Range{windows[1].lo, windows[1].hi},
                             Range{windows[2].lo, windows[2].hi}};
  std::vector<int> offWindow;
  ForEachRun(blob.m_runs, state.m_levelMap.Bounds(), [&](int y, Range run) {
    offWindow.clear();
    FindOffWindowPixels(state.m_levelMap, state.m_planes, y, run, code, ranges, offWindow);
    std::uint8_t* labels = state.m_labelMap.Row(y).data();
    for (const int x : offWindow) {
      const std::array<int, 3> colour{state.m_planes[0].At(x, y), state.m_planes[1].At(x, y),
                                      state.m_planes[2].At(x, y)};
      if (IsFarFromMean(windows, colour)) labels[x] = kLabelForeground;
    }
  });
}

// ---- Taking in edge pixels.

// The blob's pixels in a window one pixel larger than its box: foreground where the label map
// has them claimed, current where it does not.
Window EdgeCrop(const BlobRecord& blob, const ZoningState& state, const Box& grown) {
  Window crop(grown, state.ImageSize());
  ForEachRun(blob.m_runs, grown, [&](int y, Range run) {
    const std::uint8_t* labels = state.m_labelMap.Row(y).data();
    std::uint8_t* pixels = &crop.AtImage(run.start, y);
    for (int x = run.start; x < run.end; ++x) {
      pixels[x - run.start] = labels[x] == kLabelBackground ? kLabelForeground : kLabelCurrent;
    }
  });
  return crop;
}

// One row or column of the crop, of the label map and of the gray plane, by position along it.
// A column of the crop is read from the crop's columns laid out as rows, so that both ways the
// crop is searched a word at a time; a pixel taken is marked in the crop as well.
class Line {
 public:
  Line(Window& crop, LabelMap& labels, const ByteMap& gray, int y) {
    m_span = crop.BoxInImage().Columns();
    m_length = labels.Width();
    m_crop = &crop.AtImage(m_span.start, y);
    const std::ptrdiff_t first = std::ptrdiff_t{y} * labels.Width();
    m_labels = labels.Bytes().data() + first;
    m_gray = gray.Bytes().data() + first;
  }
  Line(Window& crop, std::span<std::uint8_t> cropColumns, LabelMap& labels, const ByteMap& gray,
       int x) {
    const Box box = crop.BoxInImage();
    m_span = box.Rows();
    m_length = labels.Height();
    m_crop = cropColumns.data() + static_cast<std::ptrdiff_t>(x - box.x0) * crop.Height();
    m_cropInPlace = &crop.AtImage(x, m_span.start);
    m_cropInPlaceStep = crop.Width();
    m_labels = labels.Bytes().data() + x;
    m_gray = gray.Bytes().data() + x;
    m_imageStep = labels.Width();
  }

  // The line within the crop, and its whole length in the image.
  Range Span() const { return m_span; }
  int Length() const { return m_length; }

  // The first position of [from, span end) whose crop pixel is foreground, or that is not; the
  // span's end when there is none.
  int FindForeground(int from) const {
    return m_span.start +
           FindByteInBlocks(m_crop, from - m_span.start, m_span.Length(), kLabelForeground);
  }
  int SkipForeground(int from) const {
    return m_span.start +
           SkipByteInBlocks(m_crop, from - m_span.start, m_span.Length(), kLabelForeground);
  }
  std::uint8_t Label(int i) const { return m_labels[i * m_imageStep]; }
  int Gray(int i) const { return m_gray[i * m_imageStep]; }

  void Take(int i) {
    m_crop[i - m_span.start] = kLabelForeground;
    if (m_cropInPlace != nullptr)
      m_cropInPlace[(i - m_span.start) * m_cropInPlaceStep] = kLabelForeground;
    m_labels[i * m_imageStep] = kLabelBackground;
  }

 private:
  Range m_span;
  int m_length = 0;
  // At the line's first pixel in the crop, or in its columns, and at its first pixel in the image.
  std::uint8_t* m_crop = nullptr;
  std::uint8_t* m_cropInPlace = nullptr;  // In the crop itself, for a column.
  std::ptrdiff_t m_cropInPlaceStep = 1;
  std::uint8_t* m_labels = nullptr;
  const std::uint8_t* m_gray = nullptr;
  std::ptrdiff_t m_imageStep = 1;
};

bool IsStrictlyMonotone(int a, int b, int c) { return (a < b && b < c) || (a > b && b > c); }

// An unclaimed pixel next to the blob, with a claimed one beyond it and a gray ramp across both.
bool IsRampPixel(const Line& line, int pixel, int beyond, int inside) {
  return line.Label(pixel) == kLabelForeground && line.Label(beyond) == kLabelBackground &&
         IsStrictlyMonotone(line.Gray(beyond), line.Gray(pixel), line.Gray(inside));
}

// A pixel outside the crop is never taken: the crop stands for all that the blob may become.
bool TakeBeforeRun(Line& line, int start) {
  const Range span = line.Span();
  if (start >= 2) {
    const int pixel = start - 1;
    if (pixel < span.start || !IsRampPixel(line, pixel, start - 2, start)) return false;
    line.Take(pixel);
    return true;
  }
  if (start == 1 && span.start == 0) {
    line.Take(0);
    return true;
  }
  return false;
}

bool TakeAfterRun(Line& line, int end) {
  const Range span = line.Span();
  const int last = line.Length() - 1;
  if (end < last) {
    if (end >= span.end || !IsRampPixel(line, end, end + 1, end - 1)) return false;
    line.Take(end);
    return true;
  }
  if (end == last && span.end == line.Length()) {
    line.Take(last);
    return true;
  }
  return false;
}

// Scanning goes on from a run's end, so a pixel taken there starts the next run.
bool TakeAlongLine(Line line) {
  bool taken = false;
  const Range span = line.Span();
  for (int i = line.FindForeground(span.start); i < span.end; i = line.FindForeground(i)) {
    const int end = line.SkipForeground(i);
    taken = TakeBeforeRun(line, i) || taken;
    taken = TakeAfterRun(line, end) || taken;
    i = end;
  }
  return taken;
}

// The columns are laid out after the rows' pass, whose takings they must see.
bool TakeEdgePixels(Window& crop, ZoningState& state) {
  bool taken = false;
  const Box box = crop.BoxInImage();
  for (int y = box.y0; y < box.y1; ++y) {
    taken = TakeAlongLine({crop, state.m_labelMap, state.m_gray, y}) || taken;
  }
  std::vector<std::uint8_t> columns = TransposeBytes(crop);
  for (int x = box.x0; x < box.x1; ++x) {
    taken = TakeAlongLine({crop, columns, state.m_labelMap, state.m_gray, x}) || taken;
  }
  return taken;
}

// Only a blob that is still one piece gets the new outline. The crop lies inside the image, so
// the piece traced in it only has to be moved there.
void TraceAgain(BlobRecord& blob, Window& crop) {
  ReplaceValue(crop, kLabelCurrent, kLabelForeground);
  std::vector<ShapeRecord> pieces = TraceRegions(crop, 2);
  if (pieces.size() != 1 || std::ssize(pieces[0].m_outline) < kRectangleVertexCount) return;
  pieces[0].Translate(crop.Origin());
  blob.ReplaceShape(std::move(pieces[0]));
}

void AbsorbEdgePixels(BlobRecord& blob, ZoningState& state) {
  const Box grown = Intersection(Grown(blob.m_box, 1, 1), state.ImageSize().Bounds());
  if (grown.IsEmpty()) return;
  Window crop = EdgeCrop(blob, state, grown);
  if (TakeEdgePixels(crop, state)) TraceAgain(blob, crop);
}

}  // namespace

ZoningStatus RefineLevelBlobsByHistogram(ZoningState& state) {
  if (state.m_labelMap.IsEmpty()) return ZS_OK;
  for (BlobRecord& blob : state.m_blobs) {
    if (!EnsureBlobRuns(blob, state.Height())) return ZS_FAILED;
    if (state.IsColour()) HandBackOffColour(blob, state);
    AbsorbEdgePixels(blob, state);
  }
  return ZS_OK;
}

}  // namespace vesparol::zoning
