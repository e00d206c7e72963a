// The arctangent, with the same last bit in every build.
//
// The C libraries of the two builds round some arctangents the other way, and an angle that differs
// in its last bit can fall into the other bin or the other side of a tolerance. This one is built
// from additions, products and quotients alone, which round alike wherever doubles are IEEE and
// products are not fused. Its error before the last rounding is near 2^-67 of the result, so that
// it is correctly rounded but where the exact value lies that close to halfway between two doubles.

#pragma once

namespace vesparol {

// In radians, in [-pi / 2, pi / 2]; NaN for NaN.
double Arctangent(double tangent);

}  // namespace vesparol
