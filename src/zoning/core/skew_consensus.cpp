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
#include "zoning/core/shape_overlap.h"
#include "zoning/core/skew_frame.h"
#include "zoning/core/skew_neighbours.h"

namespace vesparol::zoning {
namespace {

constexpr double kGroupWindowRadians = 0.04363323129986111;  // 2.5 degrees.
constexpr double kPageSpreadRadians = 0.021816615649930555;  // 1.25 degrees.
constexpr double kSnapRadians = 0.008726646259972222;        // 0.5 degree.
constexpr double kPageWindowRadians = 0.004363323129986111;  // 0.25 degree.
constexpr double kWindowAnchorShift = 1e-6;

bool IsContainer(const BlobRecord& blob) { return blob.m_isLevelBlob || blob.m_isContainer; }

double Snapped(double angle) { return std::abs(angle) < kSnapRadians ? 0.0 : angle; }

// Inclusive at both ends, anchored just below the angle that opens it.
struct AngleWindow {
  double low = 0;
  double high = 0;

  static AngleWindow From(double anchor, double width) {
    return {anchor - kWindowAnchorShift, anchor - kWindowAnchorShift + width};
  }
  bool Holds(double angle) const { return angle >= low && angle <= high; }
};

// A support-weighted mean of angles.
struct WeightedAngle {
  std::int64_t support = 0;
  double weighted = 0;

  void Add(std::int64_t weight, double angle) {
    support += weight;
    weighted += static_cast<double>(weight) * angle;
  }
  double Mean() const { return support > 0 ? weighted / static_cast<double>(support) : 0.0; }
};

class Consensus {
 public:
  Consensus(ZoningState& state, std::span<int> support)
      : m_state(state),
        m_blobs(state.m_blobs),
        m_support(support),
        m_count(static_cast<int>(state.m_blobs.size())),
        m_depth(m_count, kNone),
        m_slot(m_count, kNone),
        m_slotSkew(m_count, 0.0),
        m_slotSupport(m_count, 0) {}

  void FormGroups() {
    GroupRoots();
    GroupSiblings();
    while (GroupNestedContainers()) GroupSiblings();
  }

  [[nodiscard]] ZoningStatus AgreeWithinGroups() {
    for (int g = 0; g < m_groupCount;) {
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

  void DecidePage() {
    m_groupCount = std::min(m_groupCount, m_count);
    const std::vector<int> supported = SupportedGroups();
    if (supported.empty()) {
      SetEveryGroup(0);
    } else if (supported.size() == 1) {
      SetEveryGroup(Snapped(m_slotSkew[supported[0]]));
    } else if (SpreadOf(supported) <= kPageSpreadRadians) {
      WeightedAngle mean;
      for (const int g : supported) mean.Add(m_slotSupport[g], m_slotSkew[g]);
      SetEveryGroup(Snapped(mean.Mean()));
    } else {
      MergeAlongContainers();
    }
  }

  void HandOutAngles() {
    for (int j = 0; j < m_count; ++j) {
      if (m_slot[j] < 0 || m_slot[j] >= m_count) continue;
      m_blobs[j].m_skew = m_slotSkew[m_slot[j]];
      m_blobs[j].m_skewValid = true;
    }
  }

 private:
  // ---- Grouping.

  int NewGroup() { return m_groupCount++; }

  void Place(int j, int depth, int group) {
    m_depth[j] = depth;
    m_slot[j] = group;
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
    if (m_groupCount > 0) return;
    for (int j = 0; j < m_count; ++j) {
      if (IsContainer(m_blobs[j])) Place(j, 0, NewGroup());
    }
    if (m_groupCount > 0) return;
    const int everything = NewGroup();
    for (int j = 0; j < m_count; ++j) Place(j, 0, everything);
  }

  // The ungrouped blobs directly inside one grouped container form one group.
  void GroupSiblings() {
    for (int i = 0; i < m_count; ++i) {
      if (m_slot[i] != kNone || IsContainer(m_blobs[i]) || !HasParentElsewhere(i)) continue;
      const int parent = m_blobs[i].m_parent;
      if (m_depth[parent] < 0) continue;
      const int group = NewGroup();
      for (int j = i; j < m_count; ++j) {
        if (m_slot[j] == kNone && !IsContainer(m_blobs[j]) && m_blobs[j].m_parent == parent) {
          Place(j, m_depth[parent] + 1, group);
        }
      }
    }
  }

  bool GroupNestedContainers() {
    bool added = false;
    for (int j = 0; j < m_count; ++j) {
      if (m_slot[j] != kNone || !IsContainer(m_blobs[j]) || !HasParentElsewhere(j)) continue;
      const int parent = m_blobs[j].m_parent;
      if (m_slot[parent] == kNone) continue;
      Place(j, m_depth[parent] + 1, NewGroup());
      added = true;
    }
    return added;
  }

  // ---- Agreement within a group.

  bool IsSupported(int j) const { return m_support[j] > 0; }

  std::vector<int> MembersOf(int g) const {
    std::vector<int> members;
    for (int j = 0; j < m_count; ++j) {
      if (m_slot[j] == g) members.push_back(j);
    }
    return members;
  }

  // Groups above move down one number; none of them has been decided yet.
  void RemoveGroup(int g) {
    for (int& slot : m_slot) {
      if (slot > g) --slot;
    }
    std::shift_left(m_slotSkew.begin() + g, m_slotSkew.end(), 1);
    std::shift_left(m_slotSupport.begin() + g, m_slotSupport.end(), 1);
    m_slotSkew.back() = 0;
    m_slotSupport.back() = 0;
    --m_groupCount;
  }

  template <typename Include>
  void SetGroupFrom(int g, const std::vector<int>& members, Include include) {
    WeightedAngle mean;
    for (const int j : members) {
      if (IsSupported(j) && include(j)) mean.Add(m_support[j], m_blobs[j].m_skew);
    }
    m_slotSupport[g] = mean.support;
    m_slotSkew[g] = mean.Mean();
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
        m_groupCount >= m_count) {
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
    GroupSkewNeighbours(m_blobs, {inWindow, outlier}, g, m_slot, m_support, window.low, window.high,
                        static_cast<int>(supported.size()), m_state.ImageSize());
    if (std::ranges::count(outlier, 1) == 0) return ZS_OK;

    const int group = NewGroup();
    for (int j = 0; j < m_count; ++j) {
      if (outlier[j] != 1) continue;
      m_slot[j] = group;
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
      if (m_slot[k] != from || IsSupported(k) || !BoxesOverlap(m_blobs[k].m_box, region->m_box)) {
        continue;
      }
      const RowOverlap overlap = RegionOverlapsBlob(*region, m_blobs[k], m_state.Height());
      if (overlap == RowOverlap::kBadOutline) return ZS_FAILED;
      if (overlap == RowOverlap::kOverlapping) m_slot[k] = to;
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

  // ---- The page.

  std::vector<int> SupportedGroups() const {
    std::vector<int> supported;
    for (int g = 0; g < m_groupCount; ++g) {
      if (m_slotSupport[g] > 0) supported.push_back(g);
    }
    return supported;
  }

  double SpreadOf(const std::vector<int>& groups) const {
    const auto [lowest, highest] =
        std::ranges::minmax(groups, {}, [&](int g) { return m_slotSkew[g]; });
    return m_slotSkew[highest] - m_slotSkew[lowest];
  }

  void SetEveryGroup(double angle) {
    for (int g = 0; g < m_groupCount; ++g) m_slotSkew[g] = angle;
    m_state.m_skew = angle;
  }

  int RepresentativeOf(int g) const {
    for (int j = 0; j < m_count; ++j) {
      if (m_slot[j] == g) return j;
    }
    return kNone;
  }

  struct TreeLinks {
    std::vector<int> representative;
    std::vector<int> parentGroup;
  };

  TreeLinks LinkGroups() const {
    TreeLinks links{std::vector<int>(m_groupCount), std::vector<int>(m_groupCount, kNone)};
    for (int g = 0; g < m_groupCount; ++g) links.representative[g] = RepresentativeOf(g);
    for (int g = 0; g < m_groupCount; ++g) {
      const int rep = links.representative[g];
      if (rep == kNone) continue;
      for (int t = 0; t < m_groupCount; ++t) {
        if (t != g && links.representative[t] == m_blobs[rep].m_parent) {
          links.parentGroup[g] = t;
          break;
        }
      }
    }
    return links;
  }

  // Deepest first, each group agrees with its parent group; a pair without any support passes its
  // question one level up.
  std::vector<std::uint8_t> SettleWithParents(TreeLinks& links) {
    std::vector<std::uint8_t> settled(m_groupCount);
    int deepest = 0;
    for (const int rep : links.representative) {
      if (rep != kNone) deepest = std::max(deepest, m_depth[rep]);
    }
    for (int depth = deepest; depth >= 1; --depth) {
      for (int g = 0; g < m_groupCount; ++g) {
        const int rep = links.representative[g];
        const int t = links.parentGroup[g];
        if (rep == kNone || m_depth[rep] != depth || t < 0 || t >= m_groupCount || t == g) {
          continue;
        }
        const bool groupSupported = m_slotSupport[g] > 0;
        const bool parentSupported = m_slotSupport[t] > 0;
        if (!groupSupported && !parentSupported) {
          links.parentGroup[g] = links.parentGroup[t];
          links.representative[g] = links.representative[t];
          continue;
        }
        if (groupSupported && parentSupported) {
          if (std::abs(m_slotSkew[t] - m_slotSkew[g]) <= kPageSpreadRadians) {
            WeightedAngle mean;
            mean.Add(m_slotSupport[t], m_slotSkew[t]);
            mean.Add(m_slotSupport[g], m_slotSkew[g]);
            m_slotSkew[t] = m_slotSkew[g] = mean.Mean();
          }
        } else if (groupSupported) {
          m_slotSkew[t] = m_slotSkew[g];
        } else {
          m_slotSkew[g] = m_slotSkew[t];
        }
        settled[g] = settled[t] = 1;
      }
    }
    return settled;
  }

  // The window of 0.25 degree, opened at one of the group angles, that holds the most support.
  double PageSkewFromGroups() const {
    WeightedAngle best;
    for (int anchor = 0; anchor < m_groupCount; ++anchor) {
      const AngleWindow window = AngleWindow::From(m_slotSkew[anchor], kPageWindowRadians);
      WeightedAngle held;
      for (int g = 0; g < m_groupCount; ++g) {
        if (m_slotSupport[g] > 0 && window.Holds(m_slotSkew[g])) {
          held.Add(m_slotSupport[g], m_slotSkew[g]);
        }
      }
      if (held.support > best.support) best = held;
    }
    return best.Mean();
  }

  int StrongestGroup() const {
    int strongest = kNone;
    for (int g = 0; g < m_groupCount; ++g) {
      if (m_slotSupport[g] > 0 &&
          (strongest == kNone || m_slotSupport[g] > m_slotSupport[strongest])) {
        strongest = g;
      }
    }
    return strongest;
  }

  void MergeAlongContainers() {
    TreeLinks links = LinkGroups();
    // Climbing the tree lends a group the representatives of its ancestors; whether it is a
    // level group, which stays level without support of its own, is a matter of its own blobs.
    const std::vector<int> ownRepresentative = links.representative;
    const std::vector<std::uint8_t> settled = SettleWithParents(links);
    for (int g = 0; g < m_groupCount; ++g) m_slotSkew[g] = Snapped(m_slotSkew[g]);
    m_state.m_skew = PageSkewFromGroups();

    const int strongest = StrongestGroup();
    for (int g = 0; g < m_groupCount; ++g) {
      if (settled[g]) continue;
      const bool supported = m_slotSupport[g] > 0;
      const int rep = ownRepresentative[g];
      if (rep != kNone && m_blobs[rep].m_isLevelBlob) {
        if (!supported) m_slotSkew[g] = 0;
      } else if (!supported && strongest != kNone) {
        m_slotSkew[g] = m_slotSkew[strongest];
      }
    }
  }

  ZoningState& m_state;
  std::vector<BlobRecord>& m_blobs;
  std::span<int> m_support;
  int m_count;
  int m_groupCount = 0;
  std::vector<int> m_depth;
  std::vector<int> m_slot;
  std::vector<double> m_slotSkew;
  std::vector<std::int64_t> m_slotSupport;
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
