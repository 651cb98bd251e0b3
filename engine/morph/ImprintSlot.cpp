/*
 * Decodes an imprint into a buffer that nobody plays and passes its index to the audio thread
 * through two atomics. `set` fills the buffer before publishing it, and `acquire` claims what is
 * published.
 */
#include "engine/morph/ImprintSlot.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float log2Amplitude(std::uint8_t cell) {
    // Just under the quietest audible cell: cell 1 is -47.75 dB, about -7.9 in log2.
    constexpr float kSilence = -8;
    return cell == 0 ? kSilence : cellDb(cell) / kDbPerDoubling;
}

float rmsLevel(std::span<const float> levels) {
    double power = 0;
    // Doubling a log2 amplitude squares the amplitude; the 0.5 below undoes that.
    for (const float level : levels) power += std::exp2(2.0 * level);
    return static_cast<float>(0.5 * std::log2(power / kNumBands + 1e-9));
}

void decode(const Imprint& imprint, ImprintSlot::Play& play) {
    play.body = imprint.body;
    play.frames = imprint.frames;
    play.bands.resize(imprint.cells.size());
    std::ranges::transform(imprint.cells, play.bands.begin(), log2Amplitude);
    play.frameLevel.resize(imprint.frames);
    for (std::size_t frame = 0; frame < play.frameLevel.size(); ++frame)
        play.frameLevel[frame] = rmsLevel(std::span(play.bands).subspan(frame * kNumBands, kNumBands));
}

} // namespace

void ImprintSlot::set(const Imprint& imprint) {
    const std::scoped_lock lock(mutex);
    current = imprint;
    const int newest = published.load();
    // A claim made after this load can only hold on `newest`, as the mutex keeps other writers
    // from publishing. Avoiding these two is therefore enough.
    const int held = reader.load();
    int spare = 0;
    while (spare == newest || spare == held) ++spare;
    decode(imprint, play[spare]);
    published.store(spare);
}

Imprint ImprintSlot::get() const {
    const std::scoped_lock lock(mutex);
    return current;
}

const ImprintSlot::Play& ImprintSlot::acquire() {
    // The claim only counts if the buffer was still the published one after the claim became visible.
    int claimed = 0;
    do {
        // Needs the default sequentially consistent order, or the second load could overtake the
        // claim.
        claimed = published.load();
        reader.store(claimed);
    } while (published.load() != claimed);
    return play[claimed];
}

} // namespace engine
