/*
 * Draws the notes of a phrase's first pass as a small piano roll, with beat lines behind them and
 * the playhead in front. The notes are kept between calls and rebuilt only when the settings
 * differ, so moving the playhead does not build the pass again.
 */
#include "editor/paint/PhrasePicture.h"

#include "editor/layout/ListLayout.h"
#include "engine/dsp/Math.h"
#include "engine/phrases/ChopPass.h"
#include "engine/phrases/ChopScales.h"

namespace editor::painting {
namespace {

constexpr Box kRoll = kPhrasePictureBox;
constexpr int kBeatsPerBar = 4;

/// The rows share this height, but none is taller than the second.
constexpr float kRowsHeight = 90, kTallestRow = 10;

void beatLines(Easel& easel, float beats) {
    // Neither edge gets a line: 8 beats give 7 lines, and the fourth is the bar line.
    for (int beat = 1; beat < engine::roundToInt(beats); ++beat)
        easel.down(kRoll, kRoll.x + static_cast<float>(beat) / beats * kRoll.w,
                   beat % kBeatsPerBar == 0 ? cBorder : cGrid);
}

/// One row for each semitone of the phrase's range, and a spare one above and below. Soft notes are faint.
void noteBars(Easel& easel, std::span<const engine::ChopNote> notes, engine::ChopScale scale, float beats) {
    const auto pitchOf = [scale](const engine::ChopNote& note) {
        return degreeSemitones(scale, note.degree) + note.chromatic;
    };
    // minmax needs at least one note; chopPicture() returns early when there are none.
    const auto [lowest, highest] = std::ranges::minmax(notes, {}, pitchOf);
    // One row makes the range inclusive and two are spare. A span of 12 semitones gives 15 rows of
    // 6 units; a single pitch gives 3 rows, held to 10 units each.
    const auto rows = static_cast<float>(pitchOf(highest) - pitchOf(lowest) + 3);
    const float rowHeight = std::min(kRowsHeight / rows, kTallestRow), top = kRoll.centre().y - rows * rowHeight / 2;
    const float beatWidth = kRoll.w / beats;
    for (const engine::ChopNote& note : notes) {
        const auto row = static_cast<float>(pitchOf(highest) - pitchOf(note) + 1);
        easel.fill({kRoll.x + note.start * beatWidth, top + row * rowHeight,
                    std::max(note.length * beatWidth - 1, 2.0f), std::max(rowHeight - 1, 2.0f)},
                   Tint{cAccent, static_cast<std::uint8_t>(engine::clamp01(note.velocity) * 165 + 90)});
    }
}

} // namespace

void PhrasePicture::follow(const engine::ChopSettings& settings) {
    if (builtFor == settings) return;
    // The vector is first opened to the largest size so the builder has room to write, then cut to
    // the count it returns.
    notes.resize(engine::kMaxChopNotes);
    notes.resize(static_cast<std::size_t>(buildChopPass(settings, 0, notes.data(), engine::kMaxChopNotes)));
    builtFor = settings;
}

void PhrasePicture::chopPicture(Easel& easel, const engine::ChopSettings& settings, float playhead) {
    easel.fill(kRoll, cDisplay);
    follow(settings);
    if (notes.empty()) return;

    const auto beats = static_cast<float>(chopPassBeats(settings));
    beatLines(easel, beats);
    noteBars(easel, notes, chopScale(settings, engine::ChopMood::None), beats);
    // A playhead beyond the pass is held at the right edge.
    if (playhead >= 0 && settings.on != 0)
        easel.down(kRoll, kRoll.x + std::min(playhead / beats, 1.0f) * kRoll.w, cText, 1.5f);
}

} // namespace editor::painting
