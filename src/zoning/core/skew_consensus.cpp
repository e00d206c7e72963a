// The blobs of one container share a skew: a paragraph is turned as a whole, and the estimate of
// one word is much less sure than that of the block. Blobs are grouped by the container they lie
// in, each group's supported angles are averaged, and members far from the bulk form a group of
// their own, with the unsupported blobs they cover, unless larger neighbours overrule them. The
// page takes the angle that most support agrees with; groups without their own evidence inherit
// along the container tree.

#include "zoning/core/skew_consensus.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "zoning/core/page_skew.h"
#include "zoning/core/shape_overlap.h"
#include "zoning/core/skew_frame.h"
#include "zoning/core/skew_groups.h"
#include "zoning/core/skew_neighbours.h"

namespace vesparol::zoning {
namespace {

constexpr double kGroupWindowRadians = 0.04363323129986111;  // 2.5 degrees.

bool IsContainer(const BlobRecord& blob) { return blob.m_isLevelBlob || blob.m_isContainer; }

class Consensus {
 public:
  Consensus(ZoningState& state, std::span<int> support)
      : m_state(state),
        m_blobs(state.m_blobs),
        m_support(support),
        m_count(static_cast<int>(state.m_blobs.size())),
        m_groups(m_count) {}

  void FormGroups() {
    GroupRoots();
    GroupSiblings();
    while (GroupNestedContainers()) GroupSiblings();
  }

  [[nodiscard]] ZoningStatus AgreeWithinGroups() {
    for (int g = 0; g < m_groups.count;) {
      const std::vector<int> members = MembersOf(g);
      if (members.empty()) {
        RemoveGroup(g);
        continue;
      }
      if (const ZoningStatus status = AgreeWithin(g, members); status == ZS_FAILED) return status;
      ++g;
    }
    return ZS_OK;
  }

  void DecidePage() { m_state.m_skew = DecidePageSkew(m_blobs, m_groups); }

  void HandOutAngles() {
    for (int j = 0; j < m_count; ++j) {
      if (m_groups.slot[j] < 0 || m_groups.slot[j] >= m_count) continue;
      m_blobs[j].m_skew = m_groups.skew[m_groups.slot[j]];
      m_blobs[j].m_skewValid = true;
    }
  }

 private:
  // ---- Grouping.

  int NewGroup() { return m_groups.count++; }

  void Place(int j, int depth, int group) {
    m_groups.depth[j] = depth;
    m_groups.slot[j] = group;
  }

  bool HasParentElsewhere(int j) const {
    const int parent = m_blobs[j].m_parent;
    return parent >= 0 && parent < m_count && parent != j;
  }

  // Containers that are their own parent; failing those every container; failing those one group.
  void GroupRoots() {
    for (int j = 0; j < m_count; ++j) {
      if (IsContainer(m_blobs[j]) && m_blobs[j].m_parent == j) Place(j, 0, NewGroup());
    }
    if (m_groups.count > 0) return;
    for (int j = 0; j < m_count; ++j) {
      if (IsContainer(m_blobs[j])) Place(j, 0, NewGroup());
    }
    if (m_groups.count > 0) return;
    const int everything = NewGroup();
    for (int j = 0; j < m_count; ++j) Place(j, 0, everything);
  }

  // The ungrouped blobs directly inside one grouped container form one group.
  void GroupSiblings() {
    for (int i = 0; i < m_count; ++i) {
      if (m_groups.slot[i] != kNone || IsContainer(m_blobs[i]) || !HasParentElsewhere(i)) continue;
      const int parent = m_blobs[i].m_parent;
      if (m_groups.depth[parent] < 0) continue;
      const int group = NewGroup();
      for (int j = i; j < m_count; ++j) {
        if (m_groups.slot[j] == kNone && !IsContainer(m_blobs[j]) &&
            m_blobs[j].m_parent == parent) {
          Place(j, m_groups.depth[parent] + 1, group);
        }
      }
    }
  }

  bool GroupNestedContainers() {
    bool added = false;
    for (int j = 0; j < m_count; ++j) {
      if (m_groups.slot[j] != kNone || !IsContainer(m_blobs[j]) || !HasParentElsewhere(j)) continue;
      const int parent = m_blobs[j].m_parent;
      if (m_groups.slot[parent] == kNone) continue;
      Place(j, m_groups.depth[parent] + 1, NewGroup());
      added = true;
    }
    return added;
  }

  // ---- Agreement within a group.

  bool IsSupported(int j) const { return m_support[j] > 0; }

  std::vector<int> MembersOf(int g) const {
    std::vector<int> members;
    for (int j = 0; j < m_count; ++j) {
      if (m_groups.slot[j] == g) members.push_back(j);
    }
    return members;
  }

  // Groups above move down one number; none of them has been decided yet.
  void RemoveGroup(int g) {
    for (int& slot : m_groups.slot) {
      if (slot > g) --slot;
    }
    std::shift_left(m_groups.skew.begin() + g, m_groups.skew.end(), 1);
    std::shift_left(m_groups.support.begin() + g, m_groups.support.end(), 1);
    m_groups.skew.back() = 0;
    m_groups.support.back() = 0;
    --m_groups.count;
  }

  template <typename Include>
  void SetGroupFrom(int g, const std::vector<int>& members, Include include) {
    WeightedAngle mean;
    for (const int j : members) {
      if (IsSupported(j) && include(j)) mean.Add(m_support[j], m_blobs[j].m_skew);
    }
    m_groups.support[g] = mean.support;
    m_groups.skew[g] = mean.Mean();
  }

  [[nodiscard]] ZoningStatus AgreeWithin(int g, const std::vector<int>& members) {
    std::vector<int> supported;
    for (const int j : members) {
      if (IsSupported(j)) supported.push_back(j);
    }
    const auto every = [](int) { return true; };
    if (supported.empty()) {
      for (const int j : members) m_support[j] = 0;
      SetGroupFrom(g, members, every);
      return ZS_OK;
    }
    const auto [lowest, highest] =
        std::ranges::minmax(supported, {}, [&](int j) { return m_blobs[j].m_skew; });
    if (m_blobs[highest].m_skew - m_blobs[lowest].m_skew <= kGroupWindowRadians ||
        m_groups.count >= m_count) {
      SetGroupFrom(g, members, every);
      return ZS_OK;
    }
    const AngleWindow window = BestWindow(supported);
    const auto inside = [&](int j) { return window.Holds(m_blobs[j].m_skew); };
    if (const ZoningStatus status = SplitOffOutliers(g, supported, window); status == ZS_FAILED) {
      return status;
    }
    SetGroupFrom(g, members, inside);
    return ZS_OK;
  }

  // The window of 2.5 degrees, opened at one of the angles, that holds the most support.
  AngleWindow BestWindow(const std::vector<int>& supported) const {
    AngleWindow best;
    std::int64_t bestSupport = -1;
    for (const int anchor : supported) {
      const AngleWindow window = AngleWindow::From(m_blobs[anchor].m_skew, kGroupWindowRadians);
      std::int64_t held = 0;
      for (const int j : supported) {
        if (window.Holds(m_blobs[j].m_skew)) held += m_support[j];
      }
      if (held > bestSupport) {
        bestSupport = held;
        best = window;
      }
    }
    return best;
  }

  [[nodiscard]] ZoningStatus SplitOffOutliers(int g, const std::vector<int>& supported,
                                              const AngleWindow& window) {
    std::vector<std::uint8_t> inWindow(m_count);
    std::vector<std::uint8_t> outlier(m_count);
    for (const int j : supported) {
      (window.Holds(m_blobs[j].m_skew) ? inWindow : outlier)[j] = 1;
    }
    if (std::ranges::count(outlier, 1) == 0) return ZS_OK;
    GroupSkewNeighbours(m_blobs, {inWindow, outlier}, g, m_groups.slot, m_support, window.low,
                        window.high, static_cast<int>(supported.size()), m_state.ImageSize());
    if (std::ranges::count(outlier, 1) == 0) return ZS_OK;

    const int group = NewGroup();
    for (int j = 0; j < m_count; ++j) {
      if (outlier[j] != 1) continue;
      m_groups.slot[j] = group;
      if (const ZoningStatus status = TakeCoveredBlobs(j, g, group); status == ZS_FAILED) {
        return status;
      }
    }
    return ZS_OK;
  }

  // The unsupported blobs of group `from` that share a row extent with the outlier's box, turned
  // by its skew, go with it.
  [[nodiscard]] ZoningStatus TakeCoveredBlobs(int outlier, int from, int to) {
    std::optional<RegionRecord> region = SkewAlignedBox(m_blobs[outlier]);
    if (!region) return ZS_OK;
    for (int k = 0; k < m_count; ++k) {
      if (m_groups.slot[k] != from || IsSupported(k) ||
          !BoxesOverlap(m_blobs[k].m_box, region->m_box)) {
        continue;
      }
      const RowOverlap overlap = RegionOverlapsBlob(*region, m_blobs[k], m_state.Height());
      if (overlap == RowOverlap::kBadOutline) return ZS_FAILED;
      if (overlap == RowOverlap::kOverlapping) m_groups.slot[k] = to;
    }
    return ZS_OK;
  }

  // The blob's extent along and across its own skew, as a turned rectangle. Nothing for a blob
  // without an outline.
  std::optional<RegionRecord> SkewAlignedBox(const BlobRecord& blob) const {
    if (blob.m_outline.empty()) return std::nullopt;
    const SkewFrame frame(blob.m_skew);
    RegionRecord region;
    region.m_outline = frame.Rectangle(frame.Bounds(blob.m_outline), m_state.ImageSize());
    region.ComputeBounds();
    return region;
  }

  ZoningState& m_state;
  std::vector<BlobRecord>& m_blobs;
  std::span<int> m_support;
  int m_count;
  SkewGroups m_groups;
};

}  // namespace

ZoningStatus EstimateSkewFromNeighbours(ZoningState& state, std::span<int> support) {
  if (state.m_blobs.empty()) return ZS_OK;
  if (support.size() != state.m_blobs.size()) return ZS_EMPTY;
  Consensus consensus(state, support);
  consensus.FormGroups();
  if (const ZoningStatus status = consensus.AgreeWithinGroups(); status == ZS_FAILED) {
    state.m_status = status;
    return status;
  }
  consensus.DecidePage();
  consensus.HandOutAngles();
  return ZS_OK;
}

}  // namespace vesparol::zoning
