/*
 * Sorts an imprint into a kind of sound, first by its body and then, for a tonal body alone, by
 * how far its bands move between frames.
 */
#include "engine/morph/Imprint.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

void Imprint::setName(std::string_view text) {
    // `copy` writes no terminator, so these zeros end the name and clear what a longer one left
    // behind.
    std::ranges::fill(name, '\0');
    text.copy(name, kNameBytes - 1);
}

float movementDb(const Imprint& imprint) {
    constexpr int kStride = 4;
    constexpr int kFramesApart = 8;
    constexpr int kLoudCell = 190;

    int steps = 0;
    int pairs = 0;
    for (int frame = 0; frame + kFramesApart < imprint.frames; frame += kStride) {
        const auto before = imprint.frame(frame);
        const auto after = imprint.frame(frame + kFramesApart);
        if (std::ranges::max(before) <= kLoudCell) continue;
        for (int band = 0; band < kNumBands; ++band) steps += std::abs(before[band] - after[band]);
        ++pairs;
    }
    return pairs > 0 ? static_cast<float>(steps) * Imprint::kDbPerCellStep / static_cast<float>(pairs * kNumBands) : 0;
}

MorphCharacter characterOf(const Imprint& imprint) {
    constexpr float kSpeechMovementDb = 3.2f;

    if (!imprint.body || imprint.body->modes == 0) return MorphCharacter::NoBody;
    if (!imprint.body->tonal()) return MorphCharacter::Struck;
    // An average of 13 cell steps is 3.25 dB and counts as moving; 12 steps make 3 dB and do not.
    return movementDb(imprint) > kSpeechMovementDb ? MorphCharacter::Moving : MorphCharacter::Sustained;
}

} // namespace engine
