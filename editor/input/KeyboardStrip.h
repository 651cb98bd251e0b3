// Playing the keyboard strip: its keys, its two wheels and the tempo field.
#pragma once

#include "editor/input/Tempo.h"

namespace editor {

class KeyboardStrip {
public:
    KeyboardStrip(Context context, PointerState& pointer);

    bool active() const { return stripDrag.has_value(); }
    /// The note of the lowest key: a C from 0 to 72.
    int octave() const { return lowestNote; }
    std::optional<int> stripNote() const { return sounding; }

    void stripDown(StripPart part, Point at);
    void stripMove(Point at, bool shift);
    /// Ends the note and lets the pitch wheel spring back. The mod wheel stays.
    void end();

    void wheel(StripPart part, float delta, bool shift);
    /// Zeroes the mod wheel, or asks for the tempo. False for the parts that only take presses.
    bool doubleClick(StripPart part);

    void shiftOctave(int octaves);
    /// Shows or hides the strip in every editor of this kind of host.
    void showKeys(bool shown);
    /// Follows that choice, whichever editor made it.
    void applyKeys();

    Tempo tempo;

private:
    void playKeyAt(Point at);
    void playKey(int note, float velocity);
    void endNote();
    void letGo();

    Context context;
    PointerState& pointer;

    int lowestNote;
    std::optional<int> sounding;
    std::optional<StripPart> stripDrag;
    float stripPressY = 0;
    double stripStart = 0; ///< the mod wheel or the tempo at the press
};

} // namespace editor
