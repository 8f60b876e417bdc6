#pragma once

#include <span>

namespace trinka::cardpaint {

/// The outline of rank 1..13 as the build baked it: the number of polygons, then for each its
/// number of points and their x, y pairs, one unit being the cap height. Empty for any other rank.
std::span<const double> BakedRankGlyph(int rank);

} // namespace trinka::cardpaint
