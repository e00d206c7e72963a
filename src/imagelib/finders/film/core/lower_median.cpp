/*
 * Selects the middle by partly ordering its own copy of the values.
 */
#include "imagelib/finders/film/core/lower_median.h"

#include <algorithm>
#include <iterator>

namespace vesparol::imagelib {

int LowerMedian(std::vector<int> values) {
  std::erase_if(values, [](int value) { return value < 0; });
  // With 0 or 1 left, the index below would be -1.
  if (values.size() < 2) return 0;
  const auto median = values.begin() + (std::ssize(values) / 2 - 1);
  std::ranges::nth_element(values, median);
  return *median;
}

}  // namespace vesparol::imagelib
