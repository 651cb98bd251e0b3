// What is on show whatever the page, in the order it is drawn.
#pragma once

#include "editor/paint/Painter.h"

namespace editor::painting {

/// The canvas, the header band with the wordmark, the section plates and the keyboard strip's ground.
void background(Painter& p);
/// The title of each section, and the grips of the effect panels.
void sectionHeads(Painter& p);

/// The preset's name, the tabs and the buttons around them.
void topBar(Painter& p);

/// The sound generator's buttons and the controls that belong to every page.
void stripDraw(Painter& p);
void keyboardToggle(Painter& p);
/// The wheels, the keys and, in a stand-alone host, the tempo.
void keyboard(Painter& p);
void outputMeters(Painter& p);
void hintLine(Painter& p);

} // namespace editor::painting
