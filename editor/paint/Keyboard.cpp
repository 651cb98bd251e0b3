/*
 * Draws the strip at the bottom of the editor: the two wheels, the octave range with its buttons,
 * the keys, and the tempo field when the editor runs standalone. The strip's lowest note comes
 * from the gestures and whether it is standalone from the host, and both are read once and passed
 * on. Keys are numbered from the left end of the strip, so adding the lowest note gives the note
 * that a key plays.
 */
#include "editor/input/Gestures.h"
#include "editor/layout/StripLayout.h"
#include "editor/paint/Chrome.h"

#include "engine/sound/Instrument.h"
#include "engine/text/Numbers.h"

namespace editor::painting {
namespace {

constexpr Tint kWhiteKey = Tint::fixed(0xFFECEEF3);
constexpr Tint kBlackKey = Tint::fixed(0xFF1A1C22);
constexpr Tint kKeyOutline = Tint::fixed(0xFF1E2028);
constexpr Tint kKeyLabel = Tint::fixed(0xFF767A84);

/// How many keys of the computer keyboard play notes.
constexpr int kTypingKeys = 18;

/// FL Studio counts its octaves one higher than other hosts do.
std::wstring nameOfC(int note, const PanelHost& host) {
    // Note 60 is C5 inside FL Studio and C4 elsewhere. The letter is not worked out, so the note
    // has to be a C.
    return L"C" + std::to_wstring(note / 12 - (host.insideFL() ? 0 : 1));
}

void wheels(Painter& p) {
    wheelDraw(p, kPitchWheelBox, p.view.instrument.pitchWheel, true);
    wheelDraw(p, kModWheelBox, p.view.instrument.modWheel, false);
    p.text(L"Bend", {8, 758, 46, 16}, {12, cTextDim, Align::Centre});
    p.text(L"Mod", {42, 758, 46, 16}, {12, cTextDim, Align::Centre});
}

void octaveRange(Painter& p, int lowest) {
    // Both ends are named as a C, which relies on the strip starting and ending on one.
    p.text(nameOfC(lowest, p.view.host) + L" – " + nameOfC(lowest + kStripKeys - 1, p.view.host), {86, 686, 76, 20},
           {13, cText, Align::Centre});
    p.button(Button::OctaveDown, L"−");
    p.button(Button::OctaveUp, L"+");
    p.text(L"Octave", {86, 746, 76, 16}, {12, cTextDim, Align::Centre});
}

void keys(Painter& p, int lowest, bool standalone) {
    const auto isDown = [&](int key) {
        // A key lights up for a note that is held in the instrument as well as for one played on
        // the strip itself.
        return p.view.instrument.keysDown.isDown(lowest + key) || p.view.gestures.strip.stripNote() == lowest + key;
    };
    for (int key = 0; key < kStripKeys; ++key) {
        if (isBlackKey(key)) continue;
        const Box box = keyBox(key, standalone);
        const bool down = isDown(key);
        p.fill(box, down ? cAccent : kWhiteKey);
        p.outline(box, kKeyOutline);
        if (key % 12 == 0)
            p.text(nameOfC(lowest + key, p.view.host), {box.x, 751, box.w, 15},
                   {10, down ? cOnAccent : kKeyLabel, Align::Centre});
    }
    // The black keys overlap the white ones and need a second pass after all of those are drawn.
    for (int key = 0; key < kStripKeys; ++key)
        if (isBlackKey(key)) p.fill(keyBox(key, standalone), isDown(key) ? cAccent : kBlackKey);
}

/// A bar over the keys that the computer keyboard plays.
void typingRange(Painter& p, int lowest, bool standalone) {
    const int typed = p.view.host.typingKeys();
    // Cuts the typed range to the strip. With the strip starting at 48, typing from 36 covers keys
    // 0 to 5, since the lower 12 of its 18 notes lie off the left end.
    const int first = std::max(typed - lowest, 0), last = std::min(typed - lowest + kTypingKeys, kStripKeys) - 1;
    // A negative first note means that there is no range to show, and a range wholly off the strip
    // leaves the first key after the last.
    if (typed < 0 || first > last) return;
    const float left = keyBox(first, standalone).x;
    p.fill({left, 678, keyBox(last, standalone).right() - left, 3}, cAccent);
}

void tempoField(Painter& p) {
    // Under MIDI clock the caption changes and is accented, while the field goes on showing the
    // host's tempo.
    const bool clocked = p.view.host.midiClock();
    p.text(clocked ? L"MIDI clock" : L"Tempo", {kTempoArea.x, kTempoArea.y, kTempoArea.w, 18},
           {12, clocked ? cAccent : cTextDim, Align::Centre});
    // The fill and outline do not ask the dirty test themselves, so it is asked here for the whole
    // field.
    if (p.needs(kTempoBox)) {
        p.fill(kTempoBox, cDisplay);
        p.outline(kTempoBox, cBorder);
        p.text(engine::printed("%.1f", p.view.host.tempo()), kTempoBox, {16, cText, Align::Centre, kBold});
    }
    p.button(Button::Tap, L"Tap");
}

} // namespace

void keyboard(Painter& p) {
    const int lowest = p.view.gestures.strip.octave();
    const bool standalone = p.view.host.standalone();
    wheels(p);
    octaveRange(p, lowest);
    // The keys and the bar over them are skipped or drawn together. Both get the same standalone
    // flag, since it decides where the keys lie and the bar has to line up with them.
    if (p.needs(keysArea(standalone))) {
        keys(p, lowest, standalone);
        typingRange(p, lowest, standalone);
    }
    if (standalone) tempoField(p);
}

} // namespace editor::painting
