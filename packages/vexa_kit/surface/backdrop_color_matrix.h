#pragma once
// The colour matrix of a glass surface's backdrop: the luminance-weighted saturation matrix with
// every colour row scaled by the brightness. Twenty numbers, row-major RGBA rows, the fifth column
// an offset.

#include <array>

namespace varnel::vexa_kit {

std::array<double, 20> backdropColorMatrix(double brightness, double saturation);

} // namespace varnel::vexa_kit
