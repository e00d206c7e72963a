// Blobs and regions carry the same shape; only the way their kind is told differs. A level blob is
// always also marked a photo blob during extraction, so BACKGROUND maps back to both flags.

#include "zoning/blobs/blob_transfer.h"

namespace vesparol::zoning {
namespace {

RegionClass TypeOfBlob(const BlobRecord& blob) {
  if (blob.m_isLevelBlob) return RegionClass::BACKGROUND;
  return blob.m_isPhotoBlob ? RegionClass::PHOTO : RegionClass::TEXT;
}

}  // namespace

RegionRecord CopyBlobToRegion(const BlobRecord& blob) {
  RegionRecord region;
  region.m_area = blob.m_area;
  region.m_box = blob.m_box;
  region.m_outline = blob.m_outline;
  region.m_type = TypeOfBlob(blob);
  return region;
}

void CopyRegionToBlob(const RegionRecord& region, BlobRecord& blob) {
  blob.ResetGeometry();
  blob.m_area = region.m_area;
  blob.m_box = region.m_box;
  blob.m_outline = region.m_outline;
  blob.m_isLevelBlob = region.m_type == RegionClass::BACKGROUND;
  blob.m_isPhotoBlob =
      region.m_type == RegionClass::BACKGROUND || region.m_type == RegionClass::PHOTO;
  blob.m_skew = region.m_skew;
  blob.m_skewValid = true;
  blob.m_parent = region.m_parent;
}

}  // namespace vesparol::zoning
