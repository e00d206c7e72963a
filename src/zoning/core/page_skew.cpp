// The page takes the skew that most support agrees with. One supported group, or several within
// 1.25 degrees of one another, give it at once. Otherwise the groups settle along the container
// tree, deepest first: a group and its parent group that are both supported and close take their
// common mean, and one without support takes the other's angle. The page then takes the window of
// 0.25 degree that holds the most support; groups still without evidence of their own inherit the
// strongest group's angle, except level groups, which stay level. Small angles snap to 0.

#include "zoning/core/page_skew.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vesparol::zoning {
namespace {

constexpr double kPageSpreadRadians = 0.021816615649930555;  // 1.25 degrees.
constexpr double kSnapRadians = 0.008726646259972222;        // 0.5 degree.
constexpr double kPageWindowRadians = 0.004363323129986111;  // 0.25 degree.

double Snapped(double angle) { return std::abs(angle) < kSnapRadians ? 0.0 : angle; }

class PageDecision {
 public:
  PageDecision(const std::vector<BlobRecord>& blobs, SkewGroups& groups)
      : m_blobs(blobs), m_count(static_cast<int>(blobs.size())), m_groups(groups) {}

  double Decide() {
    m_groups.count = std::min(m_groups.count, m_count);
    const std::vector<int> supported = SupportedGroups();
    if (supported.empty()) {
      SetEveryGroup(0);
    } else if (supported.size() == 1) {
      SetEveryGroup(Snapped(m_groups.skew[supported[0]]));
    } else if (SpreadOf(supported) <= kPageSpreadRadians) {
      WeightedAngle mean;
      for (const int g : supported) mean.Add(m_groups.support[g], m_groups.skew[g]);
      SetEveryGroup(Snapped(mean.Mean()));
    } else {
      MergeAlongContainers();
    }
    return m_pageSkew;
  }

 private:
  std::vector<int> SupportedGroups() const {
    std::vector<int> supported;
    for (int g = 0; g < m_groups.count; ++g) {
      if (m_groups.support[g] > 0) supported.push_back(g);
    }
    return supported;
  }

  double SpreadOf(const std::vector<int>& groups) const {
    const auto [lowest, highest] =
        std::ranges::minmax(groups, {}, [&](int g) { return m_groups.skew[g]; });
    return m_groups.skew[highest] - m_groups.skew[lowest];
  }

  void SetEveryGroup(double angle) {
    for (int g = 0; g < m_groups.count; ++g) m_groups.skew[g] = angle;
    m_pageSkew = angle;
  }

  int RepresentativeOf(int g) const {
    for (int j = 0; j < m_count; ++j) {
      if (m_groups.slot[j] == g) return j;
    }
    return kNone;
  }

  struct TreeLinks {
    std::vector<int> representative;
    std::vector<int> parentGroup;
  };

  TreeLinks LinkGroups() const {
    TreeLinks links{std::vector<int>(m_groups.count), std::vector<int>(m_groups.count, kNone)};
    for (int g = 0; g < m_groups.count; ++g) links.representative[g] = RepresentativeOf(g);
    for (int g = 0; g < m_groups.count; ++g) {
      const int rep = links.representative[g];
      if (rep == kNone) continue;
      for (int t = 0; t < m_groups.count; ++t) {
        if (t != g && links.representative[t] == m_blobs[rep].m_parent) {
          links.parentGroup[g] = t;
          break;
        }
      }
    }
    return links;
  }

  int DeepestDepth(const TreeLinks& links) const {
    int deepest = 0;
    for (const int rep : links.representative) {
      if (rep != kNone) deepest = std::max(deepest, m_groups.depth[rep]);
    }
    return deepest;
  }

  // Two supported groups that are close take their common mean, and one without support the
  // other's angle. A pair without any support passes its question one level up; returns whether
  // the pair settled.
  bool SettleWithParent(int g, int parent, TreeLinks& links) {
    const bool groupSupported = m_groups.support[g] > 0;
    const bool parentSupported = m_groups.support[parent] > 0;
    if (!groupSupported && !parentSupported) {
      links.parentGroup[g] = links.parentGroup[parent];
      links.representative[g] = links.representative[parent];
      return false;
    }
    if (groupSupported && parentSupported) {
      if (std::abs(m_groups.skew[parent] - m_groups.skew[g]) <= kPageSpreadRadians) {
        WeightedAngle mean;
        mean.Add(m_groups.support[parent], m_groups.skew[parent]);
        mean.Add(m_groups.support[g], m_groups.skew[g]);
        m_groups.skew[parent] = m_groups.skew[g] = mean.Mean();
      }
    } else if (groupSupported) {
      m_groups.skew[parent] = m_groups.skew[g];
    } else {
      m_groups.skew[g] = m_groups.skew[parent];
    }
    return true;
  }

  // Deepest first, each group agrees with its parent group.
  std::vector<std::uint8_t> SettleWithParents(TreeLinks& links) {
    std::vector<std::uint8_t> settled(m_groups.count);
    for (int depth = DeepestDepth(links); depth >= 1; --depth) {
      for (int g = 0; g < m_groups.count; ++g) {
        const int rep = links.representative[g];
        const int parent = links.parentGroup[g];
        if (rep == kNone || m_groups.depth[rep] != depth || parent < 0 ||
            parent >= m_groups.count || parent == g) {
          continue;
        }
        if (SettleWithParent(g, parent, links)) settled[g] = settled[parent] = 1;
      }
    }
    return settled;
  }

  // The window of 0.25 degree, opened at one of the group angles, that holds the most support.
  double PageSkewFromGroups() const {
    WeightedAngle best;
    for (int anchor = 0; anchor < m_groups.count; ++anchor) {
      const AngleWindow window = AngleWindow::From(m_groups.skew[anchor], kPageWindowRadians);
      WeightedAngle held;
      for (int g = 0; g < m_groups.count; ++g) {
        if (m_groups.support[g] > 0 && window.Holds(m_groups.skew[g])) {
          held.Add(m_groups.support[g], m_groups.skew[g]);
        }
      }
      if (held.support > best.support) best = held;
    }
    return best.Mean();
  }

  int StrongestGroup() const {
    int strongest = kNone;
    for (int g = 0; g < m_groups.count; ++g) {
      if (m_groups.support[g] > 0 &&
          (strongest == kNone || m_groups.support[g] > m_groups.support[strongest])) {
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
    for (int g = 0; g < m_groups.count; ++g) m_groups.skew[g] = Snapped(m_groups.skew[g]);
    m_pageSkew = PageSkewFromGroups();

    const int strongest = StrongestGroup();
    for (int g = 0; g < m_groups.count; ++g) {
      if (settled[g]) continue;
      const bool supported = m_groups.support[g] > 0;
      const int rep = ownRepresentative[g];
      if (rep != kNone && m_blobs[rep].m_isLevelBlob) {
        if (!supported) m_groups.skew[g] = 0;
      } else if (!supported && strongest != kNone) {
        m_groups.skew[g] = m_groups.skew[strongest];
      }
    }
  }

  const std::vector<BlobRecord>& m_blobs;
  int m_count;
  SkewGroups& m_groups;
  double m_pageSkew = 0;
};

}  // namespace

double DecidePageSkew(const std::vector<BlobRecord>& blobs, SkewGroups& groups) {
  return PageDecision(blobs, groups).Decide();
}

}  // namespace vesparol::zoning
