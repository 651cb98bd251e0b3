#include "engine/morph/ImprintReader.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// A place between two frames.
class Between {
public:
    Between(double frame, int frames) {
        const double within = std::clamp<double>(frame, 0, frames - 1);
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

double backAndForth(double position, double last) {
    const double folded = std::fmod(position, 2 * last);
    return folded > last ? 2 * last - folded : folded;
}

/// A held note keeps breathing: it sways over the last 0.3 s instead of freezing on one frame.
double hovering(double position, double last) {
    const double reach = 0.5 * std::min(30.0, last / 2);
    return last - reach + reach * std::sin((position - last) * 0.05);
}

} // namespace

bool ImprintReader::Stream::advance(float seconds, float grain, Rng& rng) {
    constexpr float kFarthestFrames = 14;
    constexpr float kFarthestLevel = 0.9f;
    countdown -= seconds;
    if (countdown > 0) return false;
    countdown = duration = (rng.bipolar() * 0.5f + 0.5f) * 0.05f + 0.025f;
    frameOffset = rng.bipolar() * kFarthestFrames * grain;
    levelOffset = rng.bipolar() * kFarthestLevel * grain;
    return true;
}

float ImprintReader::scattered(const ImprintSlot::Play& play, int band, double frame, float grain, float seconds) {
    // The second stream runs about half a grain behind the first, so that one is full while the other fades.
    auto& [first, second] = streams[band];
    first.advance(seconds, grain, rng);
    if (second.advance(seconds, grain, rng))
        second.countdown = std::min(0.5f * (first.countdown + second.duration), second.duration);

    float sum = 0;
    float weights = 1e-6f;
    for (const Stream& stream : streams[band]) {
        const float left = stream.countdown / stream.duration;
        const float weight = left * (1 - left);
        sum += weight * (Between(frame + stream.frameOffset, play.frames).band(play, band) + stream.levelOffset);
        weights += weight;
    }
    return sum / weights;
}

ImprintReader::Reading ImprintReader::read(const ImprintSlot::Play& play, bool loop, float speed, float grain,
                                           double seconds) {
    const double last = play.frames - 1;
    const double frame = loop ? backAndForth(position, last) : std::min(position, last);
    const double bandFrame = !loop && position > last - 2 ? hovering(position, last) : frame;
    position += speed * Imprint::kFramesPerSecond * seconds;

    Reading reading;
    reading.frameLevel = Between(frame, play.frames).level(play);
    reading.progress = static_cast<float>(frame / last);
    const Between place(bandFrame, play.frames);
    for (int band = 0; band < kNumBands; ++band)
        reading.bands[band] =
            grain > 0 ? scattered(play, band, bandFrame, grain, static_cast<float>(seconds)) : place.band(play, band);
    return reading;
}

} // namespace engine
