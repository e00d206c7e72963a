/*
 * Builds photo regions from outlines and boxes, either over an existing region or at the end of
 * the context's list. Each path first makes a shape within the image and touches the region or
 * list only once that has succeeded. MakePhoto then fills in the region, and what it keeps or
 * clears decides what its callers must set afterwards. Histograms and colour come last, in a pass
 * over the whole list.
 */
#include "imagelib/finders/photo/core/photo_regions.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "imagelib/core/region_colour.h"
#include "imagelib/core/regions.h"

namespace vesparol::imagelib {
namespace {

constexpr int kTriangleVertexCount = 4;  // With the closing vertex.

// Forgets all that was known of the old shape's contents, but not the region's skew and colour.
void MakePhoto(VardenmorRegion& region, ShapeRecord shape, double confidence) {
  VardenmorComponent photo = ComponentFromShape(std::move(shape));
  photo.m_nonText = true;
  photo.m_scores.photo = 1.0;
  // Carried over by hand, because the assignment below overwrites the whole component part of the
  // region.
  photo.m_Skew = region.m_Skew;

  static_cast<VardenmorComponent&>(region) = std::move(photo);
  region.m_type = VardenmorClass::PHOTO;
  region.m_confidence = confidence;
  region.m_tags = {};
}

VardenmorRegion NewPhoto(ShapeRecord shape, double confidence, double skewRadians, PhotoTags tags) {
  VardenmorRegion region;
  MakePhoto(region, std::move(shape), confidence);
  // Skew and tags are set after MakePhoto, which clears the tags and keeps only the blank region's
  // skew.
  region.m_Skew = skewRadians;
  region.m_tags = tags;
  return region;
}

std::optional<ShapeRecord> ClippedRectangle(const Box& box, Size image) {
  // Sides given as x0 = 50, x1 = 10 become 10 to 50, so that a reversed box is not taken for an
  // empty one.
  const Box ordered{std::min(box.x0, box.x1), std::max(box.x0, box.x1), std::min(box.y0, box.y1),
                    std::max(box.y0, box.y1)};
  const Box clipped = Intersection(ordered, image.Bounds());
  if (clipped.IsEmpty()) return std::nullopt;
  return ShapeFromOutline(BoxOutline(clipped), image);
}

}  // namespace

VardenmorStatus SetPolygonRegion(VardenmorRegion& region, OutlinePolygon outline, double confidence,
                                 Size image) {
  // VS_OK here does not mean that the region was changed.
  if (std::ssize(outline) < kRectangleVertexCount) return VS_OK;
  std::optional<ShapeRecord> shape = ShapeFromOutline(std::move(outline), image);
  if (!shape) return VS_FAILED;
  MakePhoto(region, std::move(*shape), confidence);
  return VS_OK;
}

void SetRectangleRegion(VardenmorRegion& region, const Box& box, double confidence, Size image) {
  std::optional<ShapeRecord> shape = ClippedRectangle(box, image);
  if (!shape) return;
  MakePhoto(region, std::move(*shape), confidence);
  // MakePhoto has kept the old skew, but a box is upright.
  region.m_Skew = 0;
}

VardenmorStatus AppendPolygonRegion(VardenmorContext& context, OutlinePolygon outline,
                                    double confidence, double skewRadians, PhotoTags tags) {
  const Size image = context.ImageSize();
  // Three corners and the closing point just suffice; with three points nothing is appended, yet
  // the status is VS_OK.
  if (image.IsEmpty() || std::ssize(outline) < kTriangleVertexCount) return VS_OK;
  std::optional<ShapeRecord> shape = ShapeFromOutline(std::move(outline), image);
  if (!shape) return VS_FAILED;
  context.m_regions.push_back(NewPhoto(std::move(*shape), confidence, skewRadians, tags));
  return VS_OK;
}

void AppendRectangleRegion(VardenmorContext& context, const Box& box, double confidence,
                           PhotoTags tags) {
  std::optional<ShapeRecord> shape = ClippedRectangle(box, context.ImageSize());
  if (shape) context.m_regions.push_back(NewPhoto(std::move(*shape), confidence, 0.0, tags));
}

// Call it after the last append, since it covers only the regions that are in the list by then.
void DescribeRegions(VardenmorContext& context) {
  for (VardenmorRegion& region : context.m_regions) BuildRegionHistograms(region, context);
  ClassifyRegionColours(context);
}

void SetSinglePhotoRegion(VardenmorContext& context, ShapeRecord shape) {
  // The shape is a parameter of its own, so emptying the list first does not destroy it.
  context.m_regions.clear();
  context.m_regions.push_back(NewPhoto(std::move(shape), 0.0, 0.0, {}));
  DescribeRegions(context);
}

}  // namespace vesparol::imagelib
