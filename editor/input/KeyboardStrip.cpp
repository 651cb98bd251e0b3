/*
 * Turns presses on the strip into notes, wheel positions and tempo changes. A press records the
 * part, the height and the starting value, and later motion is measured from that press rather
 * than from the last point. At most one note sounds at a time, because a new key first ends the
 * old one. Ending a hold and changing the strip's visibility share letGo, so neither leaves a note
 * sounding or the pitch wheel bent.
 */
#include "editor/input/KeyboardStrip.h"

#include "editor/Preferences.h"
#include "editor/layout/StripLayout.h"
#include "engine/sound/Instrument.h"
#include "platform/Services.h"

namespace editor {
namespace {

constexpr const char* kOctaveSetting = "Keyboard octave";

// Units of motion from rest to a wheel's end.
constexpr float kBendTravel = 30;
constexpr float kModTravel = 60;

// Integer division drops to the C below, then the range is applied: 40 becomes 36, and 84 becomes
// 72. This also tames a stored setting that is out of range.
int lowestC(int note) {
    return std::clamp(note / 12 * 12, 0, 72);
}

} // namespace

KeyboardStrip::KeyboardStrip(Context base, PointerState& pointerState)
    : tempo(base), context(base), pointer(pointerState), lowestNote(lowestC(platform::setting(kOctaveSetting, 36))) {}

void KeyboardStrip::stripDown(StripPart part, Point at) {
    stripDrag = part;
    stripPressY = at.y;
    stripStart = part == StripPart::Tempo ? context.host.tempo() : context.instrument.modWheel.load();
    if (part == StripPart::Keys) playKeyAt(at);
}

void KeyboardStrip::stripMove(Point at, bool shift) {
    if (!stripDrag) return;
    // Upward motion counts as positive. From a mod wheel at 0.25, 30 units up give 0.75; the pitch
    // wheel starts from rest instead, so 15 units up give 0.5.
    const float up = stripPressY - at.y;
    switch (*stripDrag) {
    case StripPart::Keys: playKeyAt(at); return;
    case StripPart::PitchWheel: context.instrument.pitchWheel = std::clamp(up / kBendTravel, -1.0f, 1.0f); break;
    case StripPart::ModWheel:
        context.instrument.modWheel = std::clamp(static_cast<float>(stripStart) + up / kModTravel, 0.0f, 1.0f);
        break;
    case StripPart::Tempo: tempo.set(stripStart + up * (shift ? 0.05 : 0.5), shift); break;
    }
    context.surface.show();
}

void KeyboardStrip::end() {
    letGo();
    context.surface.show();
}

void KeyboardStrip::playKeyAt(Point at) {
    const bool standalone = context.host.standalone();
    const std::optional<int> key = keyAt(at, standalone);
    // Off the keys the last note goes on sounding, and motion within one key does not strike it
    // again.
    if (!key || lowestNote + *key == sounding) return;
    // Louder towards the front edge, as a real key is.
    const Box box = keyBox(*key, standalone);
    // Runs from 0.3 at the top of the key to 1 at the bottom, 0.65 halfway. It stays above zero
    // because a velocity of 0 is how endNote stops a note.
    playKey(lowestNote + *key, 0.3f + 0.7f * (at.y - box.y) / box.h);
}

void KeyboardStrip::playKey(int note, float velocity) {
    endNote();
    sounding = note;
    context.host.playNote(note, velocity);
    context.surface.show();
}

void KeyboardStrip::endNote() {
    if (sounding) context.host.playNote(*sounding, 0);
    sounding.reset();
}

void KeyboardStrip::letGo() {
    endNote();
    // Has to come before the reset, which forgets which part was held.
    if (stripDrag == StripPart::PitchWheel) context.instrument.pitchWheel = 0;
    stripDrag.reset();
}

void KeyboardStrip::wheel(StripPart part, float delta, bool shift) {
    if (part == StripPart::ModWheel)
        context.instrument.modWheel = std::clamp(context.instrument.modWheel + delta * 0.05f, 0.0f, 1.0f);
    if (part == StripPart::Tempo) tempo.set(context.host.tempo() + delta * (shift ? 0.1 : 1.0), true);
    context.surface.show();
}

bool KeyboardStrip::doubleClick(StripPart part) {
    switch (part) {
    case StripPart::ModWheel:
        context.instrument.modWheel = 0;
        context.surface.show();
        return true;
    case StripPart::Tempo: tempo.askTempo(kTempoBox); return true;
    case StripPart::Keys:
    case StripPart::PitchWheel: return false;
    }
    return false;
}

void KeyboardStrip::shiftOctave(int octaves) {
    // A sounding note keeps its own number, so it is still ended correctly after the shift. At 72,
    // another octave up changes nothing.
    lowestNote = lowestC(lowestNote + 12 * octaves);
    platform::remember(kOctaveSetting, lowestNote);
}

void KeyboardStrip::showKeys(bool shown) {
    preferences::setKeysShown(context.host.standalone(), shown);
    applyKeys();
}

void KeyboardStrip::applyKeys() {
    // A held key or wheel is let go before the window is fitted, and the hovered item is cleared
    // because it may no longer be under the pointer.
    letGo();
    pointer.hovered = {};
    context.surface.fitWindow();
}

} // namespace editor
