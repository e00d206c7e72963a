/*
 * Carries one scan from the host's parameters to the finder. Init copies the geometry out of the
 * parameter table and prepares scale, intake, log and mask from it. Strips then collect in the
 * intake until DoAnalysis takes them out, scales and masks them and moves the result into the
 * finder, which answers the region and polygon queries. After Init the copied width, depth and
 * resolution count, while the declared height gives way to the number of lines received.
 */
#include "host/tovask_impl.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "host/scan_log.h"
#include "services/bitmap_dump.h"
#include "services/log.h"
#include "services/log_switches.h"
#include "services/parameter_store.h"
#include "services/point_operations.h"

namespace vesparol {
namespace {

constexpr const char* kMainLogName = "_AnalysisLog.txt";
constexpr const char* kDebugLogName = "_PeltoLog.txt";

constexpr std::array kHostAddressIds = {param::modelString, param::selectorString,
                                        param::exclusionAreas, param::configBlock,
                                        param::interframeGaps};

std::string NumberedFileName(std::int32_t logNumber, const char* extension) {
  return "_AnalysisLog" + std::to_string(logNumber) + extension;
}

// Wraps, since the registry may hold any number.
std::int32_t NextLogNumber(std::int32_t logNumber) {
  // The sum is made unsigned because signed overflow is undefined: 2147483647 goes on to
  // -2147483648. From -1 it reaches 0, which ends the numbering.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(logNumber) + 1);
}

void RefreshLogEnabled() { ParameterStore::Set(param::logEnabled, ReadLogSwitch("analysis")); }

void SelectLogFile() {
  SetLogFileName(IsDebugMode() ? kDebugLogName : kMainLogName);
  if (IsDebugMode()) EnableMapDumps(true);
  LogDelete();
}

bool AreDumpsOn() { return ReadLogSwitch("bitmaps") != 0; }

bool WantsDebugCopy() {
  return IsDebugMode() && AreDumpsOn() && ReadLogSwitch("WriteBmp2Enable") != 0;
}

// Everything after the intake sees three channels, and learns only from this flag of gray input.
void PublishGrayFlag(const ScanGeometry& geometry) {
  ParameterStore::Set(param::grayConverted, geometry.IsGray() ? 1 : 0);
}

// The copy was sized for the lines declared, which may be more than came.
void DumpDebugCopy(const RgbImage& copy, const ScaleInfo& scale) {
  const PixelRect received{0, 0, scale.Width(), scale.Height()};
  DumpImageBmp("_PeltoAnalysisMid.bmp", CopyRect24(copy, received), scale.Dpi());
}

// The scan itself need not be held unless it is to be dumped.
std::optional<SummedBoxes> SummedBoxesFor(const ScaleInfo& scale) {
  if (AreDumpsOn() || scale.BoxSide() == 0) return std::nullopt;
  return SummedBoxes{.width = scale.Width(), .side = scale.BoxSide()};
}

}  // namespace

// The number is read once per object; after that m_logNumber is counted on and written back, not
// read again.
TovaskImpl::TovaskImpl() : m_logNumber(ReadLogSwitch("LogNumber")) {
  RefreshLogEnabled();
  SetLogFileName(kMainLogName);
}

void TovaskImpl::AddHandle() noexcept { ++m_handleCount; }

int TovaskImpl::DropHandle() noexcept { return --m_handleCount; }

void TovaskImpl::SetParameter(std::int32_t id, std::int64_t value) noexcept {
  ParameterStore::Set64(id, value);
  // A write to debugMode, even of the value it already had, picks the log name afresh and calls
  // LogDelete.
  if (id == param::debugMode) SelectLogFile();
}

std::int64_t TovaskImpl::GetParameter(std::int32_t id) noexcept {
  const bool isAddress = std::ranges::count(kHostAddressIds, id) > 0;
  // The cast cuts the slot to the size of a pointer: a 32-bit build sign-extends the low half, a
  // 64-bit build keeps all 64 bits.
  return isAddress ? static_cast<std::intptr_t>(ParameterStore::Get64(id))
                   : ParameterStore::Get(id);
}

void TovaskImpl::Init() noexcept {
  m_geometry = {.width = ParameterStore::Get(param::width),
                .height = ParameterStore::Get(param::height),
                .depth = ParameterStore::Get(param::depth),
                .dpi = ParameterStore::Get(param::resolution)};
  m_intake = StripIntake(m_geometry);
  m_scale.Update(m_geometry.width, m_geometry.height, m_geometry.dpi);
  PublishGrayFlag(m_geometry);
  // Init is noexcept, so an exception that got out would end the process. After a failure the
  // finder is still set up and m_initialised still set, so DoAnalysis goes on to call the finder.
  try {
    StartLog();
    PrepareScan();
  } catch (...) {
    m_intake.Abandon();
  }
  m_finder.Init();
  m_initialised = true;
}

void TovaskImpl::StartLog() const {
  // The name has to be set before the first line is logged. With number 7 the log is
  // _AnalysisLog7.txt, and DumpInput later names the scan _AnalysisLog7.bmp.
  if (!IsDebugMode() && m_logNumber != 0) SetLogFileName(NumberedFileName(m_logNumber, ".txt"));
  RefreshLogEnabled();
  LogLineRaw("TovaskLog");
  LogPrintfRaw(">V  %d", kInterfaceVersion);
  LogModuleVersion();
  LogLineRaw("");
  LogLine("********************************************");
  LogLine("***************  New Scan  *****************");
  LogScanSettings();
}

void TovaskImpl::PrepareScan() {
  m_config.Load();
  if (m_geometry.IsGray()) {
    LogLine("Converting Gray to Color");
    // Only the table's depth changes. m_geometry keeps the gray depth, so PublishGrayFlag still
    // gives 1 when DoAnalysis calls it again.
    ParameterStore::Set(param::depth, RgbImage::kBitsPerPixel);
  }
  LogParameters();
  m_intake.ReserveImage(SummedBoxesFor(m_scale));
  if (WantsDebugCopy()) m_intake.ReserveDebugCopy(m_scale.Width(), m_scale.Height());
  m_mask.Init(m_scale.Width(), m_scale.Height(), m_scale.Dpi());
}

void TovaskImpl::ImageStrip16(const std::uint16_t* samples, int lines) noexcept {
  if (m_initialised) m_intake.AddStrip(samples, lines);
}

void TovaskImpl::DoAnalysis() noexcept {
  if (!m_initialised) return;

  // The host, or another object, may have written to the table since Init.
  const int lines = m_intake.LinesReceived();
  ParameterStore::Set(param::height, lines);
  m_scale.Update(m_geometry.width, lines, m_geometry.dpi);
  PublishGrayFlag(m_geometry);
  LogPrintfRaw(">T  %d  %d", m_intake.FirstStripLines(), lines);

  // Built outside the try block, so the finder gets the scan's size even when making the image
  // throws; a negative width is passed as 0.
  Preview preview{.image = {}, .scanWidth = std::max(m_geometry.width, 0), .scanHeight = lines};
  try {
    preview.image = MakeAnalysisImage();
  } catch (...) {
    LogLine("Exception caught in DoAnalysis");
  }
  m_finder.FindImages(std::move(preview));
}

// Empty when the scan is unusable.
RgbImage TovaskImpl::MakeAnalysisImage() {
  std::optional<ReceivedScan> scan = m_intake.Finish();
  if (!scan) return {};

  if (AreDumpsOn() && !scan->isSummed) DumpInput(scan->image);
  if (scan->debugCopy) DumpDebugCopy(*scan->debugCopy, m_scale);
  if (!m_scale.IsUsable()) return {};

  RgbImage image =
      scan->isSummed ? std::move(scan->image) : m_scale.Resample(std::move(scan->image));
  m_mask.Apply(image);
  return image;
}

void TovaskImpl::DumpInput(const RgbImage& scan) {
  if (IsDebugMode()) {
    DumpImageBmp("_PeltoInput.bmp", scan, m_geometry.dpi);
  } else if (m_logNumber == 0) {
    DumpImageBmp("_AnalysisInput.bmp", scan, m_geometry.dpi);
  } else {
    DumpImageBmp(NumberedFileName(m_logNumber, ".bmp"), scan, m_geometry.dpi);
    // The number moves on only here, so without an input dump the next scan logs under the same
    // name. Storing it lets a later object go on from 8 after 7.
    m_logNumber = NextLogNumber(m_logNumber);
    WriteLogSwitch("LogNumber", m_logNumber);
  }
}

std::optional<RegionTypedef> TovaskImpl::GetRegion(int index) const noexcept {
  if (!m_initialised) return std::nullopt;
  return m_finder.GetRegion(index);
}

std::optional<PolygonTypedef> TovaskImpl::GetPolygon(int index) const noexcept {
  if (!m_initialised) return std::nullopt;
  return m_finder.GetPolygon(index);
}

void TovaskImpl::Term() noexcept { m_finder.Term(); }

}  // namespace vesparol
