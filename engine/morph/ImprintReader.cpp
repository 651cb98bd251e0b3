/*
 * Turns a walking position into band levels, a frame level and a progress value, once for each
 * call of `read`. The position is mapped to a place among the frames, and `Between` interpolates
 * there. Without grain all bands share that place; with grain, `scatter` gives each band two
 * places and level offsets of its own and crossfades between them. Position, grain countdowns and
 * random state carry over from call to call, so one reader serves one voice of playback at a time.
 */
#include "engine/morph/ImprintReader.h"

#include "engine/dsp/Lanes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// A place between two frames.
class Between {
public:
    Between(double frame, int frames) {
        const double within = std::clamp<double>(frame, 0, frames - 1);
        // Stopping at `frames - 2` keeps `before + 1` inside the data. With 5 frames, place 4
        // becomes frame 3 with a fraction of 1, which is the last frame exactly.
        before = std::min(static_cast<int>(within), frames - 2);
        fraction = static_cast<float>(within - before);
    }

    [[nodiscard]] float band(const ImprintSlot::Play& play, int band) const {
        return blend(play.bands[before * kNumBands + band], play.bands[(before + 1) * kNumBands + band]);
    }

    [[nodiscard]] float level(const ImprintSlot::Play& play) const {
        return blend(play.frameLevel[before], play.frameLevel[before + 1]);
    }

private:
    [[nodiscard]] float blend(float from, float to) const { return from + fraction * (to - from); }

    int before = 0;
    float fraction = 0;
};

// With `last` at 9, position 12 folds to 18 - 12 = 6, on the way back. `last` must be above zero.
double backAndForth(double position, double last) {
    const double folded = std::fmod(position, 2 * last);
    return folded > last ? 2 * last - folded : folded;
}

/// A held note keeps breathing: it sways over the last 0.3 s instead of freezing on one frame.
double hovering(double position, double last) {
    // With `last` at 99 the reach is 15 and the place sways between 69 and 99. A short imprint
    // sways over its last half: 20 gives 10 to 20.
    const double reach = 0.5 * std::min(30.0, last / 2);
    return last - reach + reach * std::sin((position - last) * 0.05);
}

} // namespace

void ImprintReader::Streams::renew(int band, float grain, Rng& rng) {
    constexpr float kFarthestFrames = 14;
    constexpr float kFarthestLevel = 0.9f;
    // A draw of -1 gives 25 ms, 0 gives 50 ms and 1 gives 75 ms.
    countdown[band] = duration[band] = (rng.bipolar() * 0.5f + 0.5f) * 0.05f + 0.025f;
    frameOffset[band] = rng.bipolar() * kFarthestFrames * grain;
    levelOffset[band] = rng.bipolar() * kFarthestLevel * grain;
}

void ImprintReader::scatter(const ImprintSlot::Play& play, double frame, float grain, float seconds,
                            BandLevels& bands) {
    auto& [first, second] = streams;
    Int4 due{};
    for (Streams& stream : streams)
        for (int band = 0; band < kNumBands; band += 4) {
            const Float4 left = load4(&stream.countdown[band]) - seconds;
            store4(&stream.countdown[band], left);
            due |= left <= 0;
        }
    // New grains draw in the order of the bands, the first stream before the second. The second runs about half a
    // grain behind the first, so that one is full while the other fades.
    if (any(due))
        for (int band = 0; band < kNumBands; ++band) {
            if (first.countdown[band] <= 0) first.renew(band, grain, rng);
            if (second.countdown[band] > 0) continue;
            second.renew(band, grain, rng);
            // The cap keeps the share of time left at 1 or less; above 1 the weight below would
            // turn negative.
            second.countdown[band] =
                std::min(0.5f * (first.countdown[band] + second.duration[band]), second.duration[band]);
        }

    std::array<BandLevels, 2> read{};
    for (int band = 0; band < kNumBands; ++band)
        for (int k = 0; k < 2; ++k)
            read[k][band] = Between(frame + streams[k].frameOffset[band], play.frames).band(play, band) +
                            streams[k].levelOffset[band];

    for (int band = 0; band < kNumBands; band += 4) {
        Float4 sum{};
        // The tiny start value keeps the division defined when both weights are zero.
        Float4 weights = splat(1e-6f);
        for (int k = 0; k < 2; ++k) {
            const Float4 left = load4(&streams[k].countdown[band]) / load4(&streams[k].duration[band]);
            // Zero at both ends of a grain and 0.25 halfway, so a grain fades out before its
            // offsets are replaced.
            const Float4 weight = left * (1 - left);
            sum += weight * load4(&read[k][band]);
            weights += weight;
        }
        store4(&bands[band], sum / weights);
    }
}

ImprintReader::Reading ImprintReader::read(const ImprintSlot::Play& play, bool loop, float speed, float grain,
                                           double seconds) {
    const double last = play.frames - 1;
    const double frame = loop ? backAndForth(position, last) : std::min(position, last);
    // Only the bands hover. The frame level and the progress stay at the end of the imprint.
    const double bandFrame = !loop && position > last - 2 ? hovering(position, last) : frame;
    position += speed * Imprint::kFramesPerSecond * seconds;

    Reading reading;
    reading.frameLevel = Between(frame, play.frames).level(play);
    reading.progress = static_cast<float>(frame / last);
    if (grain > 0) {
        scatter(play, bandFrame, grain, static_cast<float>(seconds), reading.bands);
    } else {
        const Between place(bandFrame, play.frames);
        for (int band = 0; band < kNumBands; ++band) reading.bands[band] = place.band(play, band);
    }
    return reading;
}

} // namespace engine
