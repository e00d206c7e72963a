// The typical value of a few lengths or positions, of which the larger are the less trusted.

#pragma once

#include <vector>

namespace vesparol::imagelib {

// Of the n values that are not negative, the (n / 2)th smallest, counted from 1: the smaller of
// two, and also the smallest of three. It is 0 when n is below 2.
int LowerMedian(std::vector<int> values);

}  // namespace vesparol::imagelib
