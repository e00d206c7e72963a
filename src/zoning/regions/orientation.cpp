// Text direction is measured only where lines could be seen: on the blobs whose profiles showed
// them. Everything else borrows from those, first by a page-wide area vote when it is lopsided,
// then, once the regions exist, from the blobs that share its parent: a panel's caption runs the
// way the panel's text does, whatever the rest of the page does. The parent groups are settled
// bottom up, so that a group without evidence of its own can still borrow from the group above.
//
// Evidence is area, and text outweighs photos: a photo's pieces decide only where no text does.

#include "zoning/regions/orientation.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::zoning {
namespace {

// One direction's decided area must be this many times the other's for the vote to decide.
constexpr double kClearMajority = 10;
// Without decided area, both directions count as even.
constexpr double kEvenShare = 0.5;

enum class Direction { kHorizontal, kVertical };

Direction DirectionOf(const BlobRecord& blob) {
  return blob.m_horizontalText ? Direction::kHorizontal : Direction::kVertical;
}

void Decide(BlobRecord& blob, Direction direction) {
  blob.m_horizontalText = direction == Direction::kHorizontal;
  blob.m_orientationDecided = true;
}

void DecideUndecided(BlobRecord& blob, Direction direction) {
  if (!blob.m_orientationDecided) Decide(blob, direction);
}

// The decided area of a set of blobs by direction, photos apart.
struct DirectionEvidence {
  std::int64_t horizontal = 0;
  std::int64_t vertical = 0;
  std::int64_t photoHorizontal = 0;
  std::int64_t photoVertical = 0;

  void Add(const BlobRecord& blob) {
    if (!blob.m_orientationDecided) return;
    std::int64_t& sum = blob.m_isPhotoBlob
                            ? (blob.m_horizontalText ? photoHorizontal : photoVertical)
                            : (blob.m_horizontalText ? horizontal : vertical);
    sum += blob.m_area;
  }

  // Ties go to horizontal text.
  std::optional<Direction> Verdict() const {
    if (horizontal >= 1 || vertical >= 1)
      return horizontal < vertical ? Direction::kVertical : Direction::kHorizontal;
    if (photoHorizontal >= 1 || photoVertical >= 1)
      return photoHorizontal < photoVertical ? Direction::kVertical : Direction::kHorizontal;
    return std::nullopt;
  }
};

bool TouchesImageBorder(const Box& box, Size image) {
  return box.x0 <= 0 || box.x1 >= image.width || box.y0 <= 0 || box.y1 >= image.height;
}

// Vertical text wins only by more than a square inch. With too little text, a vertical photo
// piece of that size inside the page decides: it is likely a column of text taken for a picture.
int PageOrientation(std::span<const BlobRecord> blobs, Size image, Resolution dpi) {
  const std::int64_t squareInch =
      std::max(RoundHalfAway(static_cast<double>(std::int64_t{dpi.x} * dpi.y) * 1.0), 1);
  DirectionEvidence evidence;
  std::int64_t framedPhotoVertical = 0;
  for (const BlobRecord& blob : blobs) {
    evidence.Add(blob);
    if (blob.m_orientationDecided && !blob.m_horizontalText && blob.m_isPhotoBlob &&
        !blob.m_isLevelBlob && !TouchesImageBorder(blob.m_box, image)) {
      framedPhotoVertical += blob.m_area;
    }
  }
  if (evidence.horizontal + evidence.vertical > squareInch) {
    return evidence.horizontal < evidence.vertical - squareInch ? kTextDownColumns : kTextAlongRows;
  }
  return framedPhotoVertical > squareInch ? kTextDownColumns : kTextAlongRows;
}

// The blobs that share one parent, and how the group stands to the group of its parent's parent.
struct ParentGroup {
  int parentBlob = kNone;
  std::vector<int> members;
  int parentGroup = kNone;
  int pendingChildGroups = 0;
  bool hasChildGroups = false;
  bool isChildGroup = false;
  bool done = false;
};

class GroupDecision {
 public:
  explicit GroupDecision(std::span<BlobRecord> blobs)
      : m_blobs(blobs), m_groupOfParent(blobs.size(), kNone) {
    for (int k = 0; k < Count(); ++k) Join(k, ClampedParent(k));
  }

  void Run() {
    if (m_groups.size() < 2) {
      DecideAsOneGroup();
      return;
    }
    Relate();
    while (true) {
      if (const int leaf = FirstLeaf(); leaf != kNone) {
        LeafStep(leaf);
      } else if (const int top = FirstParentOfGroups(); top != kNone) {
        ParentStep(top);
      } else {
        return;
      }
    }
  }

 private:
  int Count() const { return static_cast<int>(m_blobs.size()); }
  bool InList(int index) const { return index >= 0 && index < Count(); }
  int ClampedParent(int k) const { return InList(m_blobs[k].m_parent) ? m_blobs[k].m_parent : 0; }

  void Join(int k, int parent) {
    if (m_groupOfParent[parent] == kNone) {
      m_groupOfParent[parent] = static_cast<int>(m_groups.size());
      ParentGroup group;
      group.parentBlob = parent;
      m_groups.push_back(std::move(group));
    }
    m_groups[m_groupOfParent[parent]].members.push_back(k);
  }

  // Level blobs give no evidence of their own; the last of them stands for the page.
  void DecideAsOneGroup() {
    DirectionEvidence evidence;
    int reference = m_groups.empty() ? kNone : m_groups.front().parentBlob;
    for (int k = 0; k < Count(); ++k) {
      if (m_blobs[k].m_isLevelBlob) {
        reference = k;
      } else {
        evidence.Add(m_blobs[k]);
      }
    }
    DecideAllUndecided(evidence.Verdict().value_or(FallbackOf(reference)));
  }

  Direction FallbackOf(int reference) const {
    if (InList(reference) && m_blobs[reference].m_orientationDecided)
      return DirectionOf(m_blobs[reference]);
    return Direction::kHorizontal;
  }

  void DecideAllUndecided(Direction direction) {
    for (BlobRecord& blob : m_blobs) DecideUndecided(blob, direction);
  }

  // A group is the child of the group whose parent blob is its own parent blob's parent. When two
  // groups would be each other's child, the earlier one is the parent.
  void Relate() {
    std::vector<int> above(m_groups.size(), kNone);
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
      const int grandparent = m_blobs[m_groups[g].parentBlob].m_parent;
      if (InList(grandparent)) above[g] = m_groupOfParent[grandparent];
      if (above[g] == static_cast<int>(g)) above[g] = kNone;
    }
    for (int g = 0; g < static_cast<int>(m_groups.size()); ++g) {
      const int a = above[g];
      if (a == kNone || (g < a && above[a] == g)) continue;
      m_groups[g].isChildGroup = true;
      m_groups[g].parentGroup = a;
      m_groups[a].hasChildGroups = true;
      ++m_groups[a].pendingChildGroups;
    }
  }

  int FirstLeaf() const {
    for (int g = 0; g < static_cast<int>(m_groups.size()); ++g) {
      const ParentGroup& group = m_groups[g];
      if (group.isChildGroup && group.pendingChildGroups == 0 && !group.done) return g;
    }
    return kNone;
  }

  // Once every child group is done; or a group in a ring of parents, where none ever is.
  int FirstParentOfGroups() const {
    for (int g = 0; g < static_cast<int>(m_groups.size()); ++g) {
      if (m_groups[g].hasChildGroups && !m_groups[g].done) return g;
    }
    return kNone;
  }

  std::optional<Direction> EvidenceOfMembers(const ParentGroup& group) const {
    DirectionEvidence evidence;
    for (const int k : group.members) {
      if (k != group.parentBlob) evidence.Add(m_blobs[k]);
    }
    return evidence.Verdict();
  }

  // Without evidence and without a decided parent, the members wait in the group above.
  void LeafStep(int g) {
    ParentGroup& group = m_groups[g];
    const BlobRecord& parent = m_blobs[group.parentBlob];
    std::optional<Direction> direction = EvidenceOfMembers(group);
    if (!direction && parent.m_orientationDecided) direction = DirectionOf(parent);
    if (direction) {
      for (const int k : group.members) DecideUndecided(m_blobs[k], *direction);
    } else {
      MoveMembersUp(g);
    }
    Finish(g);
  }

  void MoveMembersUp(int g) {
    const int target = m_groupOfParent[ClampedParent(m_groups[g].parentBlob)];
    if (target == g) return;
    std::vector<int> moved = std::move(m_groups[g].members);
    m_groups[g].members.clear();
    for (const int k : moved) m_groups[target].members.push_back(k);
  }

  void ParentStep(int g) {
    const ParentGroup& group = m_groups[g];
    DecideAllUndecided(EvidenceOfMembers(group).value_or(FallbackOf(group.parentBlob)));
    Finish(g);
  }

  void Finish(int g) {
    ParentGroup& group = m_groups[g];
    if (group.isChildGroup && group.parentGroup != kNone)
      --m_groups[group.parentGroup].pendingChildGroups;
    group.done = true;
    group.isChildGroup = false;
    group.pendingChildGroups = 0;
  }

  std::span<BlobRecord> m_blobs;
  std::vector<int> m_groupOfParent;  // For each blob, the group it is the parent of.
  std::vector<ParentGroup> m_groups;
};

}  // namespace

void VoteBlobOrientation(std::span<BlobRecord> blobs) {
  std::int64_t horizontal = 0;
  std::int64_t vertical = 0;
  for (const BlobRecord& blob : blobs) {
    if (blob.m_orientationDecided) (blob.m_horizontalText ? horizontal : vertical) += blob.m_area;
  }
  if (horizontal > 0 && vertical == 0) {
    for (BlobRecord& blob : blobs) Decide(blob, Direction::kHorizontal);
    return;
  }
  if (horizontal == 0 && vertical > 0) {
    for (BlobRecord& blob : blobs) Decide(blob, Direction::kVertical);
    return;
  }
  const std::int64_t total = horizontal + vertical;
  const double horizontalShare = total < 1 ? kEvenShare : Share(horizontal, total);
  const double verticalShare = total < 1 ? kEvenShare : Share(vertical, total);
  if (kClearMajority * verticalShare <= horizontalShare) {
    for (BlobRecord& blob : blobs) DecideUndecided(blob, Direction::kHorizontal);
  } else if (kClearMajority * horizontalShare <= verticalShare) {
    for (BlobRecord& blob : blobs) DecideUndecided(blob, Direction::kVertical);
  }
}

void DecidePageOrientation(ZoningState& state) {
  if (state.m_blobs.empty()) return;
  state.m_orientation = PageOrientation(state.m_blobs, state.ImageSize(), state.m_resolution);
  GroupDecision(state.m_blobs).Run();
}

}  // namespace vesparol::zoning
