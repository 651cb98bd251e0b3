// A cycle drawn as the wave editor shows it, one pixel column at a time.
//
// Stroking the cycle as a path of 512 antialiased segments costs the rasteriser dearly once the cycle is busy: a cycle
// of noise crosses every row of the canvas hundreds of times. A pixel column can only show one run of pen and one run
// of wash, so each column is worked out here and the whole picture is filled as two sets of pixel-wide boxes. The pen
// is the round-joined stroke cut exactly along the column's middle; the wash reaches from the middle line to where the
// curve crosses that middle. Only the tops and bottoms of the boxes are smoothed; the picture carries the same ink as
// a smoothed path, with its steep edges a little crisper.
#pragma once

#include "editor/paint/Widgets.h"

namespace editor::painting {

/// `pixel` is the width of a device pixel in design units. The points are those of `curve`, every sample drawn.
void columnCurve(Easel& easel, std::span<const float> wave, const Box& box, const CurveStyle& style, float pixel);

} // namespace editor::painting
