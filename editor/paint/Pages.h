// The painter of each page.
#pragma once

#include "editor/paint/Painter.h"

namespace editor::painting {

class ImprintPicture;
class PhrasePicture;

void synthPage(Painter& p);
void waveEditor(Painter& p);
void sequencer(Painter& p);
/// The phrase player, which takes the place of the sequencer's steps.
void chopDraw(Painter& p, PhrasePicture& picture);
void morph(Painter& p, ImprintPicture& picture);
void effects(Painter& p);
void unison(Painter& p);
void compressor(Painter& p);
void controllerPage(Painter& p);
void browserPage(Painter& p);

// Their larger pieces.

/// The three ways the Sequencer page can play; `chosen` is the lit card's button.
void modeCards(Painter& p, Button chosen);
void phraseSettings(Painter& p);
void flairGrid(Painter& p);
/// The equalizer's graph, with the spectrum of the output under its curve.
void equalizer(Painter& p);
/// The compressor's three bands along the frequency axis, with their meters and the two crossovers.
void bands(Painter& p, const Box& box);

} // namespace editor::painting
