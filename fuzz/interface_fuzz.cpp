// The exported interface as a careless host uses it: calls in any order on up to three objects and
// their copies, any parameter by id with any value, strips of any height, results at any index.
// Only the duties that parameters.h gives the host are kept: addresses are null or lead to live
// memory, the exclusion count fits its array, strips are as long as Init's geometry says, and the
// library's own addresses are left alone.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "interface/scan.h"
#include "support/drawn_bed.h"
#include "support/fuzz_input.h"

using namespace vesparol;

namespace {

constexpr int kMaxObjects = 3;
constexpr std::size_t kMaxStripSamples = std::size_t{1} << 22;
constexpr std::int32_t kMaxPolygonPoints = 1 << 20;
constexpr std::size_t kTextBytes = 1024;
constexpr int kMaxCalls = 200;
constexpr std::int32_t kParameterSlots = 100;
constexpr std::size_t kExclusionAreas = 4;
// A little below zero, to try the counts that a host must not send.
constexpr int kLeastExclusionCount = -2;
// Ids are mostly those of the table, sometimes anything at all.
constexpr int kMostTableId = 99;
// Region and polygon indexes a little either side of those that a scan gives.
constexpr int kLeastIndex = -2;
constexpr int kMostIndex = 10;
constexpr int kMostStripLines = 70;
// One strip in this many comes without its samples.
constexpr int kNullStripOneIn = 8;
constexpr int kSampleBytes = 2;
constexpr int kGrayDepth = 8;
constexpr int kColourChannels = 3;
constexpr int kMostSensibleSide = 300;
constexpr int kSensibleDpi = 75;
constexpr int kMostDpi = 1200;
constexpr int kMostPhotoMode = 2;

constexpr const char* kConfigs[] = {
    "",
    "TovaskConfig\n>M F 1\n>AM 1\n>AT 0\n>LC 200\n",
    "TovaskConfig\n>M F 1\n>TIF 4 4 0.1 0.1 0.3 0.3 128\n",
    "TovaskConfig\n>M F 1\n>TIF 1 1 0.1 0.1 0.3 0.3 128\n>TLG 1 1 1 2 2 2 1\n",
    "TovaskConfig\n>M F 1\n>FBV 0 0 1 1 0\n>LR 2 P\n",
};
constexpr const char* kModels[] = {"", "F", "Q227", "Q554", "Film"};

// The memory that address parameters lead to, alive for the whole process.
struct HostMemory {
  std::array<char, kTextBytes> model{};
  std::array<char, kTextBytes> selector{};
  std::array<char, kTextBytes> config{};
  std::array<ScanBedArea, kExclusionAreas> areas{};
};
HostMemory g_memory;

// The interframe gaps are the library's records too: it publishes their address and reads it back
// only to withdraw it, so a number set there would be followed by this host alone.
bool IsLibraryAddress(std::int32_t id) {
  using namespace param;
  return id == templateTypeRecords || id == templateLayoutRecords || id == gammaBoostSettings ||
         id == fillAreas || id == lidSettings || id == interframeGaps;
}

bool IsHostAddress(std::int32_t id) {
  using namespace param;
  return id == modelString || id == selectorString || id == configBlock || id == exclusionAreas ||
         id == exclusionAreaCount;
}

// The table of parameters outlives every object, and an input may write to any slot, so each
// input starts from the zeros of a fresh process: a kept input then fails when replayed alone. The
// library's addresses are zero already, since their owners withdraw them. Setting the debug mode
// deletes the main log, so it is set only if it must be.
void ClearTable() {
  Tovask2 tovask;
  for (std::int32_t id = 0; id < kParameterSlots; ++id) {
    if (IsLibraryAddress(id)) continue;
    if (id == param::debugMode && tovask.GetParameterEx(id) == 0) continue;
    tovask.SetParameterEx(id, 0);
  }
}

void Copy(std::array<char, kTextBytes>& to, const std::string& text) {
  const std::size_t size = std::min(text.size(), to.size() - 1);
  std::memcpy(to.data(), text.data(), size);
  to[size] = '\0';
}

class Host {
 public:
  explicit Host(fuzz::FuzzInput& input) : m_input(input) {}

  void Run() {
    for (int call = 0; call < kMaxCalls && !m_input.IsEmpty(); ++call) Call();
  }

 private:
  // A copy is a handle on the same scan, so it shares the geometry that Init fixed.
  struct Handle {
    std::unique_ptr<Tovask2> tovask;
    std::shared_ptr<std::size_t> lineSamples;
  };

  Handle& Pick() {
    if (m_objects.empty()) m_objects.push_back(New());
    return m_objects[m_input.Byte() % m_objects.size()];
  }
  Tovask2& Object() { return *Pick().tovask; }
  static Handle New() { return {std::make_unique<Tovask2>(), std::make_shared<std::size_t>(0)}; }

  std::int32_t AnyId() { return m_input.Bool() ? m_input.Int(0, kMostTableId) : m_input.Int32(); }

  void SetNarrowParameter() { SetParameter(false); }
  void SetWideParameter() { SetParameter(true); }
  void Analyse() { Object().DoAnalysis(); }
  void Terminate() { Object().Term(); }
  void SetExclusionCount() {
    Tovask2& tovask = Object();
    tovask.SetParameter(param::exclusionAreaCount,
                        m_input.Int(kLeastExclusionCount, static_cast<int>(kExclusionAreas)));
  }

  // The order of the table is what the kept inputs mean: append, never reorder.
  void Call() {
    using Member = void (Host::*)();
    static constexpr Member kCalls[] = {
        &Host::SetNarrowParameter, &Host::SetWideParameter,
        &Host::SetAddress,         &Host::Init,
        &Host::SendStrip,          &Host::Analyse,
        &Host::Terminate,          &Host::ReadRegion,
        &Host::ReadPolygon,        &Host::ReadParameter,
        &Host::ChangeObjects,      &Host::SetSensibleGeometry,
        &Host::SetExclusionCount,
    };
    (this->*kCalls[m_input.Byte() % std::size(kCalls)])();
  }

  void SetParameter(bool wide) {
    const std::int32_t id = AnyId();
    if (IsLibraryAddress(id) || IsHostAddress(id)) return;
    if (wide) {
      Object().SetParameterEx(id, m_input.Bool() ? m_input.Value() : m_input.Int64());
    } else {
      Object().SetParameter(id, m_input.Value());
    }
  }

  void SetAddress() {
    Tovask2& tovask = Object();
    const bool isNull = m_input.Bool();
    const auto text = [&](std::array<char, kTextBytes>& memory, const char* const* pool,
                          std::size_t poolSize) {
      const std::size_t choice = m_input.Byte();
      Copy(memory, choice < poolSize ? pool[choice] : m_input.Text());
      return isNull ? 0 : test::AddressOf(memory.data());
    };
    switch (m_input.Byte() % 4) {
      case 0:
        tovask.SetParameterEx(param::modelString,
                              text(g_memory.model, kModels, std::size(kModels)));
        break;
      case 1:
        tovask.SetParameterEx(param::selectorString,
                              text(g_memory.selector, kModels, std::size(kModels)));
        break;
      case 2:
        tovask.SetParameterEx(param::configBlock,
                              text(g_memory.config, kConfigs, std::size(kConfigs)));
        break;
      default:
        for (ScanBedArea& area : g_memory.areas) {
          area = {m_input.Byte(), m_input.Value(), m_input.Value(), m_input.Value(),
                  m_input.Value()};
        }
        tovask.SetParameterEx(param::exclusionAreas, isNull ? 0 : test::AddressOf(&g_memory.areas));
        break;
    }
  }

  // Strips are as long as the width and depth that Init reads, and Init writes 24 over a gray
  // depth: read after it, a gray scan would get strips three times too long, and a read past a
  // strip's end would go unseen.
  void Init() {
    Handle& handle = Pick();
    const auto width =
        static_cast<std::size_t>(std::max(0, handle.tovask->GetParameter(param::width)));
    const bool isGray = handle.tovask->GetParameter(param::depth) == kGrayDepth;
    handle.tovask->Init();
    *handle.lineSamples = width * (isGray ? 1 : kColourChannels);
  }

  // A band of one level across a background of another, so that the finders have an edge.
  void SendStrip() {
    Handle& handle = Pick();
    Tovask2& tovask = *handle.tovask;
    const std::size_t lineSamples = *handle.lineSamples;
    const std::int32_t lines = m_input.Bool() ? m_input.Int(0, kMostStripLines) : m_input.Value();
    if (m_input.Byte() % kNullStripOneIn == 0) {
      tovask.ImageStrip16(nullptr, lines);
      return;
    }
    const std::size_t count = lines > 0 ? static_cast<std::size_t>(lines) * lineSamples : 0;
    if (count > kMaxStripSamples) return;
    const std::uint16_t background = static_cast<std::uint16_t>(m_input.Raw(kSampleBytes));
    const std::uint16_t band = static_cast<std::uint16_t>(m_input.Raw(kSampleBytes));
    const std::size_t left = m_input.Raw(kSampleBytes);
    const std::size_t right = left + m_input.Raw(kSampleBytes);
    std::vector<std::uint16_t> samples(std::max<std::size_t>(count, 1), background);
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t x = i % lineSamples;
      if (x >= left && x < right) samples[i] = band;
    }
    tovask.ImageStrip16(samples.data(), lines);
  }

  void ReadRegion() {
    RegionTypedef region;
    Object().GetRegion(m_input.Bool() ? m_input.Int(kLeastIndex, kMostIndex) : m_input.Int32(),
                       region);
  }

  void ReadPolygon() {
    PolygonTypedef polygon;
    Object().GetPolygon(m_input.Bool() ? m_input.Int(kLeastIndex, kMostIndex) : m_input.Int32(),
                        polygon);
    if (polygon.count < 0) std::abort();
    volatile std::int64_t sum = 0;
    for (std::int32_t i = 0; i < std::min(polygon.count, kMaxPolygonPoints); ++i) {
      sum = sum + polygon.x[i] + polygon.y[i];
    }
  }

  void ReadParameter() {
    Tovask2& tovask = Object();
    const std::int32_t id = AnyId();
    if (!m_input.Bool()) {
      tovask.GetParameter(id);
      return;
    }
    const std::int64_t value = tovask.GetParameterEx(id);
    if (id == param::interframeGaps && value != 0) {
      const auto* gaps = reinterpret_cast<const InterframeGap*>(static_cast<std::intptr_t>(value));
      // Wide enough that no values of the records can overflow it.
      volatile std::int64_t sum = 0;
      for (int i = 0; i < kInterframeGapCount; ++i) {
        sum = sum + std::int64_t{gaps[i].left} + std::int64_t{gaps[i].blue};
      }
    }
  }

  void ChangeObjects() {
    switch (m_input.Byte() % 4) {
      case 0:
        if (m_objects.size() < kMaxObjects) m_objects.push_back(New());
        break;
      case 1:
        if (!m_objects.empty())
          m_objects.erase(m_objects.begin() + m_input.Byte() % m_objects.size());
        break;
      case 2:
        if (m_objects.size() < kMaxObjects) {
          const Handle& from = Pick();
          m_objects.push_back({std::make_unique<Tovask2>(*from.tovask), from.lineSamples});
        }
        break;
      default: {
        Handle& to = Pick();
        const Handle& from = Pick();
        *to.tovask = *from.tovask;
        to.lineSamples = from.lineSamples;
        break;
      }
    }
  }

  void SetSensibleGeometry() {
    Tovask2& tovask = Object();
    tovask.SetParameter(param::width, m_input.Int(1, kMostSensibleSide));
    tovask.SetParameter(param::height, m_input.Int(1, kMostSensibleSide));
    tovask.SetParameter(param::depth, m_input.Bool() ? 8 : 24);
    tovask.SetParameter(param::resolution,
                        m_input.Bool() ? kSensibleDpi : m_input.Int(1, kMostDpi));
    tovask.SetParameter(param::photoMode, m_input.Int(0, kMostPhotoMode));
    tovask.SetParameter(param::scannerUseKVA, m_input.Bool());
  }

  fuzz::FuzzInput& m_input;
  std::vector<Handle> m_objects;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartAlone();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ClearTable();
  fuzz::FuzzInput input(data, size);
  Host(input).Run();
  return 0;
}
