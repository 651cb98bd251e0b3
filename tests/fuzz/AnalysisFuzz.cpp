// Any recording, analysed and then played as the Morph source. A few bytes stand for a long recording: they are a
// loop of samples, each held for a while, that is repeated while it fades or swells.
#include "engine/bytes/ByteReader.h"
#include "engine/morph/Analysis.h"
#include "engine/sound/Fit.h"
#include "tests/fuzz/Checks.h"

#include <cmath>

using namespace engine;

namespace {

constexpr std::array kRates{4000, 4001, 8000, 11025, 22050, 44100, 96000, 400000};

struct Recipe {
    std::uint8_t rate;   ///< picks one of kRates
    std::uint8_t floats; ///< odd: the loop holds floats, with all that is not a number; even: signed bytes
    std::uint8_t hold;
    std::int8_t fade; ///< in nepers over the whole length, times four
    std::uint16_t length;

    int samplesPerSecond() const { return kRates[rate % kRates.size()]; }
    /// Instrumented code needs several seconds for each second it analyses, so there are at most two.
    int samples() const { return std::min<int>(length, 2 * samplesPerSecond()); }
};

std::vector<float> loopOf(ByteReader in, bool floats) {
    std::vector<float> loop;
    for (float sample = 0; floats && in.get(sample);)
        loop.push_back(std::isfinite(sample) ? std::clamp(sample, -8.0f, 8.0f) : sample);
    for (std::int8_t sample = 0; !floats && in.get(sample);) loop.push_back(sample / 128.0f);
    return loop;
}

std::vector<float> recordingOf(const Recipe& recipe, std::span<const float> loop) {
    std::vector<float> samples(recipe.samples());
    const double step = std::exp(-recipe.fade / 4.0 / std::max(1, recipe.samples()));
    double gain = recipe.fade < 0 ? std::exp(recipe.fade / 4.0) : 1;
    for (std::size_t at = 0; at < samples.size(); ++at, gain *= step)
        samples[at] = static_cast<float>(gain * loop[at / (recipe.hold + 1) % loop.size()]);
    return samples;
}

} // namespace

void fuzzOne(ByteSpan input) {
    ByteReader in(input);
    Recipe recipe{};
    if (!in.get(recipe)) return;
    const std::vector<float> loop = loopOf(in, recipe.floats % 2);
    if (loop.empty()) return;

    Imprint imprint;
    if (!analyse(recordingOf(recipe, loop), recipe.samplesPerSecond(), "Take", imprint))
        return fuzz::require(imprint.frames == 0, "a refusal changes nothing");
    fuzz::require(imprint.frames <= Imprint::kMaxFrames && std::ssize(imprint.cells) == imprint.frames * kNumBands,
                  "an imprint has all its cells");
    fuzz::instrument().imprint.set(imprint);
    fitMorph(fuzz::instrument(), 1);
    fuzz::requirePlays();
}
