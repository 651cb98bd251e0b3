// What the list of presets and the list of phrases have in common.
#pragma once

#include "editor/layout/ListLayout.h"
#include "editor/paint/Painter.h"

namespace editor::painting {

/// The ground of one line: its highlight if it is the chosen one, and its star.
void listLine(Easel& easel, const Box& line, Point starAt, bool chosen, bool favourite);

/// The scroll bar if there are more entries than lines, or the advice if there are none.
void listEnds(Easel& easel, const ListLayout& list, int entries, int first, const wchar_t* whenEmpty);

/// The button that narrows a list to its favourites. `starAt` is measured from the button's corner.
void favouritesButton(Painter& p, Button id, bool lit, Point starAt, float starRadius);

/// "1 bar", "4 bars".
std::string counted(int count, const std::string& noun);

} // namespace editor::painting
