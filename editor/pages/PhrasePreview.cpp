/*
 * Plays one held note through the host, which ends when its time is up or when it is ended early.
 */
#include "editor/pages/PhrasePreview.h"

#include "engine/phrases/ChopExport.h"
#include "engine/phrases/ChopPass.h"
#include "engine/sound/Instrument.h"
#include "platform/Services.h"

namespace editor {
namespace {

constexpr int kLowestNote = 48;
constexpr float kVelocity = 0.8f;
constexpr double kSlowestTempo = 20;
constexpr double kLongestMilliseconds = 30000;

} // namespace

void PhrasePreview::previewStart(const engine::ChopSettings& chops) {
    // Releases the previous note first, so that at most one is held.
    end();
    if (context.instrument.keysDown.snapshot() != engine::KeyMask::Words{}) return;

    const int note = kLowestNote + chopHomeKey(chops);
    previewNote = note;
    context.host.playNote(note, kVelocity);

    // Eight beats at 120 BPM give 4000 ms. The lower bound on the tempo also prevents a division
    // by zero.
    const double onePass = chopPassBeats(chops) * 60000 / std::max(kSlowestTempo, context.instrument.tempo.load());
    previewUntil = platform::ticksAfter(static_cast<int>(std::min(onePass, kLongestMilliseconds)));
}

void PhrasePreview::end() {
    // Velocity 0 releases the key.
    if (previewNote) context.host.playNote(*previewNote, 0);
    previewNote.reset();
}

void PhrasePreview::tick() {
    if (sounding() && platform::ticksSince(previewUntil) >= 0) end();
}

} // namespace editor
