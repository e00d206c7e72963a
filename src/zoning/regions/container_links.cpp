// A container is a blob with holes, such as a framed box or a photo the merging grew around its
// pieces. What lies in it belongs to it, except what lies on a level blob that is itself inside the
// container: a tinted panel within the frame is the closer parent. The content of a container can
// hold smaller blobs in turn (a word inside the outline of a letter block), and those are linked
// to it top down, once the blob above it has its own link.

#include "zoning/regions/container_links.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "zoning/core/polygon_predicates.h"

namespace vesparol::zoning {
namespace {

bool LiesInside(const BlobRecord& inner, const BlobRecord& outer) {
  return BoxInsideBox(inner.m_box, outer.m_box) &&
         PolygonInsidePolygon(inner.m_outline, outer.m_outline);
}

int CountOf(std::span<const BlobRecord> blobs) { return static_cast<int>(blobs.size()); }

bool IsIndex(std::span<const BlobRecord> blobs, int index) {
  return index >= 0 && index < CountOf(blobs);
}

// Without level blobs nothing can come between a container and what it holds.
void LinkToContainersAlone(std::span<BlobRecord> blobs) {
  for (int c = 0; c < CountOf(blobs); ++c) {
    if (!blobs[c].m_isContainer) continue;
    for (int k = 0; k < CountOf(blobs); ++k) {
      if (k != c && LiesInside(blobs[k], blobs[c])) blobs[k].m_parent = c;
    }
  }
}

// A blob keeps a level blob as parent when that level blob lies inside the container too.
void LinkToContainersPastLevelBlobs(std::span<BlobRecord> blobs, int levelBlobCount) {
  std::vector<std::uint8_t> levelInside(levelBlobCount);
  for (int c = levelBlobCount; c < CountOf(blobs); ++c) {
    if (!blobs[c].m_isContainer) continue;
    for (int m = 0; m < levelBlobCount; ++m) levelInside[m] = LiesInside(blobs[m], blobs[c]);
    for (int k = levelBlobCount; k < CountOf(blobs); ++k) {
      const int parent = blobs[k].m_parent;
      if (k == c || parent < 0 || parent >= levelBlobCount || levelInside[parent]) continue;
      if (LiesInside(blobs[k], blobs[c])) blobs[k].m_parent = c;
    }
  }
}

// Level blobs and containers have their links; so has content that lies in no container.
std::vector<std::uint8_t> SettledBlobs(std::span<const BlobRecord> blobs, int levelBlobCount) {
  // Containers are few among many blobs: listing them once spares a pass over every blob.
  std::vector<int> containers;
  for (int c = levelBlobCount; c < CountOf(blobs); ++c) {
    if (blobs[c].m_isContainer) containers.push_back(c);
  }
  std::vector<std::uint8_t> settled(blobs.size(), 1);
  for (int k = levelBlobCount; k < CountOf(blobs); ++k) {
    if (blobs[k].m_isContainer) continue;
    for (const int c : containers) {
      if (c != k && LiesInside(blobs[k], blobs[c])) {
        settled[k] = 0;
        break;
      }
    }
  }
  return settled;
}

// Content of a container takes what lies inside it once its own parent is settled. Every parent
// is settled on entry, so one pass settles all; a pass that settles nothing ends the walk anyway.
void LinkContentTopDown(std::span<BlobRecord> blobs, std::vector<std::uint8_t>& settled) {
  bool progressed = true;
  while (progressed && std::ranges::find(settled, 0) != settled.end()) {
    progressed = false;
    for (int k = 0; k < CountOf(blobs); ++k) {
      if (settled[k]) continue;
      const int parent = blobs[k].m_parent;
      if (IsIndex(blobs, parent) && !settled[parent]) continue;
      if (IsIndex(blobs, parent)) {
        for (int j = 0; j < CountOf(blobs); ++j) {
          if (j != k && LiesInside(blobs[j], blobs[k])) blobs[j].m_parent = k;
        }
      }
      settled[k] = 1;
      progressed = true;
    }
  }
}

}  // namespace

void LinkBlobsToContainers(std::span<BlobRecord> blobs, int levelBlobCount) {
  if (blobs.size() < 2) return;
  const int levels = std::clamp(levelBlobCount, 0, CountOf(blobs));
  if (levels < 1) {
    LinkToContainersAlone(blobs);
  } else {
    LinkToContainersPastLevelBlobs(blobs, levels);
  }
  std::vector<std::uint8_t> settled = SettledBlobs(blobs, levels);
  LinkContentTopDown(blobs, settled);
}

}  // namespace vesparol::zoning
