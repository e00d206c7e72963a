// Prints the speed table: whole scans through the public interface, as a host makes them, on the
// drawn beds of beds.h, on one thread. A scan's time is that of Init, the strips and DoAnalysis,
// summed on a steady clock: the span that vesparol-preview reports as analysisMs, without the time
// spent filling the strips. Every figure is the median of several scans, and the answers are
// checked where the bed makes them plain, so that a fast wrong answer shows.
//
// The 300 dpi beds are the 75 dpi ones with each pixel sent as 4 x 4, so that the library sees the
// same bed at four times the resolution; their strips are filled as they are sent, so that the
// program never holds a whole large image. The library's memory is its peak on the heap, counted
// by heap_meter.cpp, against the bytes of the whole bed as 16-bit strips.

#include <vesparol/tovask.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "beds.h"
#include "heap_meter.h"
#include "interface/scan.h"

namespace vesparol::bench {
namespace {

constexpr int kLinesPerStrip = 64;
constexpr int kRepetitions = 7;
constexpr int kHostileRepetitions = 3;
constexpr int kHighResolutionFactor = 4;  // 300 dpi.
constexpr int kLongPageCount = 4;

constexpr double kDocumentsAimMs = 34;
constexpr double kPhotosAimMs = 10;
constexpr double kFilmAimMs = 5;
constexpr double kHostileAimMs = 500;
constexpr double kLongPageAimRatio = 5;
constexpr double kHighResolutionAimExtraMs = 25;
// The peaks measured before the scans were made faster, which may not grow.
constexpr std::int64_t kBedAt300DpiAimBytes = 28'600'000;
constexpr std::int64_t kPagesAt300DpiAimBytes = 114'200'000;
constexpr double kBytesPerMegabyte = 1e6;
constexpr double kMillisecondsPerSecond = 1000;

constexpr std::int64_t kSamplesPerPixel = 3;  // 24 bits, as 16-bit samples.

struct Timing {
  int dpi = 0;
  double medianMs = 0;
  std::int64_t peakHeapBytes = 0;  // What the library held at most, scan objects included.
  std::string answer;              // Empty when right or not known.
};

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <typename Call>
double MillisecondsOf(Call call) {
  const auto start = std::chrono::steady_clock::now();
  call();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// The lines from `top` of the bed enlarged `factor` times, as 16-bit samples of linear light.
// The strip holds as many lines as are sent at once. Lines from one row of the bed are alike.
void FillStrip(std::vector<std::uint16_t>& strip, const RgbImage& image, int factor, int top,
               int lines) {
  const auto lineSamples = static_cast<std::ptrdiff_t>(strip.size()) / kLinesPerStrip;
  for (int line = 0; line < lines; ++line) {
    const auto start = strip.begin() + line * lineSamples;
    if (line > 0 && (top + line) % factor != 0) {
      std::copy(start - lineSamples, start, start);
      continue;
    }
    auto sample = start;
    const auto row = image.Row((top + line) / factor);
    for (std::size_t pixel = 0; pixel < row.size(); pixel += kSamplesPerPixel) {
      for (int copy = 0; copy < factor; ++copy) {
        for (std::size_t channel = 0; channel < kSamplesPerPixel; ++channel) {
          *sample++ = static_cast<std::uint16_t>(row[pixel + channel] * 257);
        }
      }
    }
  }
}

std::string CheckAnswer(const Bed& bed, const test::ScanResult& result) {
  std::string faults;
  if (bed.regionCount && std::ssize(result.regions) != *bed.regionCount) {
    faults += std::to_string(result.regions.size()) + " regions, not " +
              std::to_string(*bed.regionCount) + "; ";
  }
  if (bed.blankPage && result.blankPage != *bed.blankPage) {
    faults += "blankPage " + std::to_string(result.blankPage) + "; ";
  }
  return faults;
}

// Scans one bed at one resolution again and again on one object, as a feeder scans page after
// page. Whatever the heap gains or loses over a scan belongs to the object, since the strips are
// filled into a buffer of the right size, so the object's share is known even while another
// object holds memory of its own.
class BedScanner {
 public:
  BedScanner(const Bed& bed, int factor)
      : m_bed(bed),
        m_factor(factor),
        m_settings(WithResolution(bed.settings, kBedDpi * factor)),
        m_width(bed.image.Width() * factor),
        m_height(bed.image.Height() * factor),
        m_strip(static_cast<std::size_t>(m_width) * kSamplesPerPixel * kLinesPerStrip),
        m_heapBeforeObject(LiveHeapBytes()),
        m_tovask(std::make_unique<Tovask2>()),
        m_heldBytes(LiveHeapBytes() - m_heapBeforeObject) {}

  ~BedScanner() { test::ResetInputs(*m_tovask); }  // The table points into m_settings.
  BedScanner(const BedScanner&) = delete;
  BedScanner& operator=(const BedScanner&) = delete;

  void Scan() {
    const std::int64_t heapBefore = LiveHeapBytes();
    ResetHeapPeak();
    test::SetInputs(*m_tovask, m_width, m_height, m_settings);
    double ms = MillisecondsOf([&] { m_tovask->Init(); });
    for (int top = 0; top < m_height; top += kLinesPerStrip) {
      const int lines = std::min(kLinesPerStrip, m_height - top);
      FillStrip(m_strip, m_bed.image, m_factor, top, lines);
      ms += MillisecondsOf([&] { m_tovask->ImageStrip16(m_strip.data(), lines); });
    }
    ms += MillisecondsOf([&] { m_tovask->DoAnalysis(); });
    m_peakBytes = std::max(m_peakBytes, m_heldBytes + PeakHeapBytes() - heapBefore);
    m_heldBytes += LiveHeapBytes() - heapBefore;
    m_times.push_back(ms);
  }

  const std::vector<double>& Times() const { return m_times; }

  Timing Result() const {
    return {.dpi = m_settings.dpi,
            .medianMs = Median(m_times),
            .peakHeapBytes = m_peakBytes,
            .answer = CheckAnswer(m_bed, test::ReadResult(*m_tovask))};
  }

 private:
  static test::ScanSettings WithResolution(test::ScanSettings settings, int dpi) {
    settings.dpi = dpi;
    return settings;
  }

  const Bed& m_bed;
  int m_factor;
  test::ScanSettings m_settings;
  int m_width;
  int m_height;
  std::vector<std::uint16_t> m_strip;
  std::int64_t m_heapBeforeObject;
  std::unique_ptr<Tovask2> m_tovask;
  std::int64_t m_heldBytes;
  std::int64_t m_peakBytes = 0;
  std::vector<double> m_times;
};

Timing Time(const Bed& bed, int factor, int repetitions) {
  BedScanner scanner(bed, factor);
  for (int repetition = 0; repetition < repetitions; ++repetition) scanner.Scan();
  return scanner.Result();
}

struct Timed {
  const Bed* bed = nullptr;
  Timing timing;
};

std::vector<Timed> TimeAll(const std::vector<Bed>& beds, int factor, int repetitions) {
  std::vector<Timed> timed;
  for (const Bed& bed : beds) timed.push_back({&bed, Time(bed, factor, repetitions)});
  return timed;
}

double FamilyMedian(const std::vector<Timed>& timed, Family family) {
  std::vector<double> medians;
  for (const Timed& each : timed) {
    if (each.bed->family == family) medians.push_back(each.timing.medianMs);
  }
  return Median(std::move(medians));
}

const char* FamilyName(Family family) {
  switch (family) {
    case Family::kDocuments:
      return "documents";
    case Family::kPhotos:
      return "photos";
    case Family::kFilm:
      return "film";
    case Family::kHostile:
      break;
  }
  return "hostile";
}

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Megabytes(std::int64_t bytes) {
  return Format("%.1f MB", static_cast<double>(bytes) / kBytesPerMegabyte);
}

constexpr int kMeasureWidth = 40;
constexpr int kAimWidth = 36;
constexpr int kMeasuredWidth = 48;
constexpr int kVerdictWidth = 7;

void PrintRow(const std::string& measure, const std::string& aim, const std::string& measured,
              const std::string& verdict) {
  std::printf("| %-*s | %-*s | %-*s | %-*s |\n", kMeasureWidth, measure.c_str(), kAimWidth,
              aim.c_str(), kMeasuredWidth, measured.c_str(), kVerdictWidth, verdict.c_str());
}

const char* Verdict(bool met) { return met ? "met" : "not met"; }

void PrintRule() {
  std::printf("|%s|%s|%s|%s|\n", std::string(kMeasureWidth + 2, '-').c_str(),
              std::string(kAimWidth + 2, '-').c_str(), std::string(kMeasuredWidth + 2, '-').c_str(),
              std::string(kVerdictWidth + 2, '-').c_str());
}

// The beds stay put while their timings point at them.
struct Measurements {
  std::vector<Bed> beds;     // Documents, photos and film.
  std::vector<Bed> hostile;  // Each in every mode.
  std::vector<Bed> pages;    // One page and the long page.
  std::vector<Timed> at75;
  std::vector<Timed> at300;
  std::vector<double> extraMs;  // At 300 dpi against 75 dpi, for each bed.
  std::vector<Timed> hostileTimes;
  Timed onePage;
  Timed longPage;
  Timed longPageAt300;  // The largest bed.
};

// The two resolutions take turns, so that the load of the machine weighs on both alike, and the
// difference is the median of those between neighbouring scans.
void TimeBothResolutions(Measurements& measured, const Bed& bed) {
  BedScanner low(bed, 1);
  BedScanner high(bed, kHighResolutionFactor);
  for (int repetition = 0; repetition < kRepetitions; ++repetition) {
    low.Scan();
    high.Scan();
  }
  std::vector<double> differences;
  for (int repetition = 0; repetition < kRepetitions; ++repetition) {
    differences.push_back(high.Times()[repetition] - low.Times()[repetition]);
  }
  measured.at75.push_back({&bed, low.Result()});
  measured.at300.push_back({&bed, high.Result()});
  measured.extraMs.push_back(Median(std::move(differences)));
}

void Measure(Measurements& measured) {
  for (const auto draw : {&DocumentBeds, &PhotoBeds, &FilmBeds}) {
    std::ranges::move(draw(), std::back_inserter(measured.beds));
  }
  measured.hostile = HostileBeds();
  measured.pages = {TextPages(1), TextPages(kLongPageCount)};
  for (const Bed& bed : measured.beds) TimeBothResolutions(measured, bed);
  measured.hostileTimes = TimeAll(measured.hostile, 1, kHostileRepetitions);
  measured.onePage = {&measured.pages[0], Time(measured.pages[0], 1, kRepetitions)};
  measured.longPage = {&measured.pages[1], Time(measured.pages[1], 1, kRepetitions)};
  measured.longPageAt300 = {&measured.pages[1], Time(measured.pages[1], kHighResolutionFactor, 1)};
}

void PrintFamilyRows(const Measurements& measured) {
  for (const auto& [family, aim] :
       {std::pair{Family::kDocuments, kDocumentsAimMs}, std::pair{Family::kPhotos, kPhotosAimMs},
        std::pair{Family::kFilm, kFilmAimMs}}) {
    const double median = FamilyMedian(measured.at75, family);
    PrintRow(std::string("median analysisMs at 75 dpi: ") + FamilyName(family),
             Format("%.0f ms", aim), Format("%.1f ms", median), Verdict(median <= aim));
  }
}

void PrintHostileRow(const Measurements& measured) {
  const Timed& slowest = *std::ranges::max_element(
      measured.hostileTimes, {}, [](const Timed& each) { return each.timing.medianMs; });
  PrintRow("slowest hostile preview", Format("%.1f s", kHostileAimMs / kMillisecondsPerSecond),
           Format("%.1f ms", slowest.timing.medianMs) + " (" + slowest.bed->name + ")",
           Verdict(slowest.timing.medianMs <= kHostileAimMs));
}

void PrintLongPageRow(const Measurements& measured) {
  const double longMs = measured.longPage.timing.medianMs;
  const double oneMs = measured.onePage.timing.medianMs;
  const double ratio = longMs / oneMs;
  PrintRow("a page four times as long", Format("at most %.0f times the time", kLongPageAimRatio),
           Format("%.2f times", ratio) + Format(" (%.1f ms", longMs) +
               Format(" against %.1f ms)", oneMs),
           Verdict(ratio <= kLongPageAimRatio));
}

void PrintHighResolutionRow(const Measurements& measured) {
  const auto worst = std::ranges::max_element(measured.extraMs) - measured.extraMs.begin();
  const double extra = measured.extraMs[worst];
  PrintRow("a 300 dpi preview of the same bed",
           Format("at most %.0f ms more", kHighResolutionAimExtraMs),
           Format("%+.1f ms", extra) + " at most (" + measured.at300[worst].bed->name + ")",
           Verdict(extra <= kHighResolutionAimExtraMs));
}

void PrintMemoryRows(const Measurements& measured) {
  const Timed& mostHeap = *std::ranges::max_element(
      measured.at300, {}, [](const Timed& each) { return each.timing.peakHeapBytes; });
  struct MemoryRow {
    const char* what;
    Timing timing;
    std::int64_t allowedBytes;
  };
  for (const MemoryRow& row :
       {MemoryRow{"a bed at 300 dpi", mostHeap.timing, kBedAt300DpiAimBytes},
        MemoryRow{"4 pages at 300 dpi", measured.longPageAt300.timing, kPagesAt300DpiAimBytes}}) {
    PrintRow("peak memory of the library", "at most " + Megabytes(row.allowedBytes),
             Megabytes(row.timing.peakHeapBytes) + ", " + row.what,
             Verdict(row.timing.peakHeapBytes <= row.allowedBytes));
  }
}

void PrintTable(const Measurements& measured) {
  std::printf(
      "Whole scans through Tovask2, one thread. analysisMs: Init, the strips and DoAnalysis on a "
      "steady clock, the median\nof %d scans (%d of a hostile bed; a 300 dpi bed is a 75 dpi one "
      "sent with each pixel as %d x %d, scanned by turns with it).\nPeak memory: the most that the "
      "library held on the heap at once.\n\n",
      kRepetitions, kHostileRepetitions, kHighResolutionFactor, kHighResolutionFactor);
  PrintRow("Measure", "Aim", "Measured", "");
  PrintRule();
  PrintFamilyRows(measured);
  PrintHostileRow(measured);
  PrintLongPageRow(measured);
  PrintHighResolutionRow(measured);
  PrintMemoryRows(measured);
}

// With `extraMs`, each bed's time is also shown against 75 dpi.
void PrintBeds(const char* title, const std::vector<Timed>& timed,
               const std::vector<double>* extraMs = nullptr) {
  std::printf("\n%s\n", title);
  for (std::size_t i = 0; i < timed.size(); ++i) {
    const Timing& timing = timed[i].timing;
    std::string times = Format("%3.0f dpi", timing.dpi) + Format("  %9.1f ms", timing.medianMs);
    if (extraMs != nullptr) times += Format("  %+8.1f ms", (*extraMs)[i]);
    const std::string answer = timing.answer.empty() ? "" : "  wrong answer: " + timing.answer;
    std::printf("  %-10s %-40s %s  heap %9s%s\n", FamilyName(timed[i].bed->family),
                timed[i].bed->name.c_str(), times.c_str(), Megabytes(timing.peakHeapBytes).c_str(),
                answer.c_str());
  }
}

void PrintDetails(const Measurements& measured) {
  PrintBeds("Each bed, median analysisMs and peak heap:", measured.at75);
  PrintBeds("The same beds at 300 dpi, and the difference from 75 dpi:", measured.at300,
            &measured.extraMs);
  PrintBeds("Hostile beds:", measured.hostileTimes);
  PrintBeds("One page and the long page; the long page at 300 dpi is scanned once:",
            {measured.onePage, measured.longPage, measured.longPageAt300});
}

}  // namespace
}  // namespace vesparol::bench

int main() {
  vesparol::bench::Measurements measurements;
  vesparol::bench::Measure(measurements);
  vesparol::bench::PrintTable(measurements);
  vesparol::bench::PrintDetails(measurements);
}
