/*
 * Records each input sample in a delay line per side and mixes in taps read back at delays that
 * LFOs keep moving. process() settles the kind in force, then hands the chunk to widen() or
 * playEnsemble(), which overwrite it in place and share mainPhase, the two lines and the seams.
 * prepare() has to size the lines first. For a skipped chunk pass() stands in for process(): it
 * notes the last input and opens the seams, so that the next record() can join old line contents
 * to new input.
 */
#include "engine/effects/Chorus.h"

#include "engine/effects/Coefficients.h"

namespace engine {
namespace {

// Room for the longest delay below: 8.5 ms with swings of 4.6 and 0.44 ms at full depth comes to
// 13.54 ms.
constexpr float kLineSeconds = 0.05f;

constexpr float kWideDelaySeconds = 0.0075f;
constexpr float kWideSwingSeconds = 0.0035f;

/// The second tap of a pair sits a little later than the first, so that the sides never comb alike.
constexpr float kWideStagger = 1.07f;
constexpr float kPairStagger = 1.03f;

constexpr float kShortestDelayMs = 0.3f;
constexpr float kSwingMarginMs = 0.5f;

float sineWave(float phase) {
    return std::sin(kTwoPiF * phase);
}

} // namespace

struct Chorus::Ensemble {
    struct Lfo {
        // At depth 0.5; poseOf() doubles it at depth 1.
        float swingMs;
        float rate;
    };
    struct Tap {
        float offset; ///< cycles, for both LFOs
        float left;   ///< weight on the left, read from the left line
        float right;
    };

    // How many entries of `taps` are played; the rest stay zero.
    std::size_t tapCount;
    float baseMs;
    Lfo main;
    Lfo second;
    // Takes a phase in 0..1 cycles. The second LFO is a sine in all ensembles.
    float (*mainWave)(float);
    std::array<Tap, kMostTaps> taps;
    // The input's level at full mix; at 0 the taps alone are heard.
    float dry;
    float wet;
    float lowPassHz;
    float wobble;
};

const Chorus::Ensemble& Chorus::chorusKind(ChorusType type) {
    // clang-format off
    static constexpr auto kEnsembles = std::to_array<Ensemble>({
        // June I
        {2, 3.4f, {1.87f, 0.513f}, {0, 0}, triangleWave,
         {{{0, 1, 0}, {0.5f, 0, 1}}}, 0.62f, 0.79f, 9000, 0},
        // June II
        {2, 3.4f, {1.87f, 0.863f}, {0, 0}, triangleWave,
         {{{0, 1, 0}, {0.5f, 0, 1}}}, 0.62f, 0.79f, 9000, 0},
        // June I+II
        {2, 3.43f, {0.18f, 9.75f}, {0, 0}, sineWave,
         {{{0, 1, 0}, {0, 0, 1}}}, 0.62f, 0.79f, 9000, 0},
        // Jove 4
        {2, 7.2f, {2.6f, 0.36f}, {0.1f, 5.1f}, triangleWave,
         {{{0, 1, 0.25f}, {0.5f, 0.25f, 1}}}, 0.6f, 0.74f, 4600, 0},
        // Solana
        {3, 5.0f, {1.3f, 0.6f}, {0.16f, 6.0f}, sineWave,
         {{{0, 0.85f, 0.15f}, {0.3333f, 0.55f, 0.55f}, {0.6667f, 0.15f, 0.85f}}}, 0, 0.95f, 6500, 0},
        // Polyhex
        {3, 8.5f, {2.3f, 0.42f}, {0.22f, 4.3f}, sineWave,
         {{{0, 0.75f, 0.35f}, {0.3333f, 0.35f, 0.75f}, {0.6667f, 0.55f, 0.55f}}}, 0.3f, 0.88f, 8000, 0},
        // C-sharp 80
        {2, 4.6f, {1.1f, 0.78f}, {0.05f, 6.3f}, sineWave,
         {{{0, 1, 0.2f}, {0.25f, 0.2f, 1}}}, 0.55f, 0.78f, 7000, 0.16f},
        // Space D
        {2, 6.5f, {0.75f, 0.5f}, {0, 0}, triangleWave,
         {{{0, 1, -0.55f}, {0.5f, -0.55f, 1}}}, 0.8f, 0.62f, 10000, 0},
    });
    // clang-format on
    static_assert(kEnsembles.size() == kOptionCount<ChorusType> - 1, "a row for each type but Wide");
    // The row is the type's number less one, and a number past the table gets the last row. Zero
    // must not come here, since 0 - 1 wraps round to a huge index.
    return kEnsembles[std::min(static_cast<std::size_t>(type), kEnsembles.size()) - 1];
}

void Chorus::prepare(float rate) {
    sampleRate = rate;
    for (Channel* channel : {&left, &right}) channel->line.size(static_cast<int>(kLineSeconds * rate));
}

// Without a pose the next ensemble chunk starts at its own delays instead of gliding from old
// ones. The LFO phases run on.
void Chorus::flush() {
    for (Channel* channel : {&left, &right}) {
        channel->line.clear();
        channel->seam = {};
        channel->lowPass = {};
        channel->heard = 0.0f;
    }
    pose.reset();
}

void Chorus::pass(StereoSpan chunk) {
    // An empty chunk has no last sample to note.
    if (chunk.size == 0) return;
    left.heard = chunk.left[chunk.size - 1];
    right.heard = chunk.right[chunk.size - 1];
    left.seam.open(sampleRate);
    right.seam.open(sampleRate);
}

void Chorus::process(StereoSpan chunk, const Settings& settings, float mix) {
    if (kind.request(settings.kind, chunk.size, sampleRate)) {
        secondPhase = 0.0f;
        // The old pose belongs to another ensemble, and a ramp from it would sweep the delays.
        pose.reset();
    }
    const Ramp<float> level = kind.level(mix, chunk.size);
    if (kind.inForce() == ChorusType::Wide)
        widen(chunk, settings, level);
    else
        playEnsemble(chunk, chorusKind(kind.inForce()), settings, level);
}

// The sides swing in opposite directions. At 48000 Hz and full depth the left delay moves 168
// samples either way around 360, the right one around 385.2.
void Chorus::widen(StereoSpan chunk, const Settings& settings, Ramp<float> level) {
    const float phaseStep = settings.rate / sampleRate;
    const float centre = kWideDelaySeconds * sampleRate;
    const float reach = settings.depth * kWideSwingSeconds * sampleRate;
    const auto addTap = [](float& x, Channel& channel, float delay, float gain) {
        channel.record(x);
        // `x` is still the dry input inside the brackets. At full level the gain is 0.8, so the
        // result is 0.76 of the input plus 0.8 of the tap.
        x += (channel.line.read(delay) - 0.3f * x) * gain;
    };
    for (int i = 0; i < chunk.size; ++i) {
        mainPhase += phaseStep;
        if (mainPhase >= 1.0f) mainPhase -= 1.0f;
        const float swing = triangleWave(mainPhase) * reach;
        const float gain = 0.8f * level.next();
        addTap(chunk.left[i], left, centre + swing, gain);
        addTap(chunk.right[i], right, centre * kWideStagger - swing, gain);
    }
}

void Chorus::playEnsemble(StereoSpan chunk, const Ensemble& ensemble, const Settings& settings, Ramp<float> level) {
    const float elapsed = static_cast<float>(chunk.size) / sampleRate;
    const float speed = 2.0f * settings.rate;
    // Both phases jump to the chunk's end before poseOf() reads them; the ramps below fill in the
    // samples between.
    mainPhase = wrapped(mainPhase + speed * ensemble.main.rate * elapsed);
    // The root makes the second LFO follow the rate control less: at a rate of 2 the speed is 4,
    // and this LFO runs twice as fast while the main one runs four times as fast.
    secondPhase = wrapped(secondPhase + std::sqrt(speed) * ensemble.second.rate * elapsed);

    const Pose to = poseOf(ensemble, settings.depth);
    const Pose from = pose.value_or(to);
    pose = to;
    Ramp delays(from.delays, to.delays, chunk.size);
    Ramp wobble(from.wobble, to.wobble, chunk.size);
    // The cap keeps the corner under half the sample rate: at 22050 Hz, 10000 Hz becomes 8820.
    const float pole = onePole(std::min(0.4f * sampleRate, ensemble.lowPassHz), sampleRate);

    for (int i = 0; i < chunk.size; ++i) {
        left.record(chunk.left[i]);
        right.record(chunk.right[i]);
        const Float4 delay = delays.next();
        float tapsLeft = 0.0f;
        float tapsRight = 0.0f;
        for (std::size_t tap = 0; tap < ensemble.tapCount; ++tap) {
            tapsLeft += ensemble.taps[tap].left * left.line.read(delay[tap]);
            tapsRight += ensemble.taps[tap].right * right.line.read(delay[tap]);
        }
        const float gain = level.next();
        // At gain 0 this is 1 and `wet` is 0, so the input comes through unchanged. With an
        // ensemble dry level of 0.62, half gain gives 0.81.
        const float dry = 1.0f - gain * (1.0f - ensemble.dry);
        const float wet = gain * ensemble.wet;
        const float lean = gain * wobble.next();
        chunk.left[i] = (1.0f + lean) * (chunk.left[i] * dry + left.lowPassed(tapsLeft, pole) * wet);
        chunk.right[i] = (1.0f - lean) * (chunk.right[i] * dry + right.lowPassed(tapsRight, pole) * wet);
    }
}

Chorus::Pose Chorus::poseOf(const Ensemble& ensemble, float depth) const {
    const float amount = 2.0f * depth;
    // The margin keeps the main swing from using up the base delay: a base of 3.4 ms allows 2.9
    // ms, though 1.87 ms at full depth asks for 3.74.
    const float mainSwing = std::min(ensemble.baseMs - kSwingMarginMs, amount * ensemble.main.swingMs);
    const float secondSwing = amount * ensemble.second.swingMs;

    Pose result{.wobble = sineWave(mainPhase) * std::min(amount, 1.5f) * ensemble.wobble};
    for (std::size_t tap = 0; tap < ensemble.tapCount; ++tap) {
        const float offset = ensemble.taps[tap].offset;
        const float stagger = ensemble.tapCount == 2 && tap == 1 ? kPairStagger : 1.0f;
        const float milliseconds = ensemble.mainWave(wrapped(mainPhase + offset)) * mainSwing +
                                   sineWave(wrapped(secondPhase + offset)) * secondSwing + ensemble.baseMs * stagger;
        result.delays[tap] = std::max(kShortestDelayMs, milliseconds) * sampleRate / 1000.0f;
    }
    return result;
}

void Chorus::Channel::record(float x) {
    // The step runs from the input just before `x` to what the line holds: 0.5 in the line after
    // an input of 0.2 gives 0.3. It needs the old `heard`, so that is replaced last.
    if (seam.isOpen()) seam.bridge(line.at(1) - heard);
    line.push(seam.join(x));
    heard = x;
}

float Chorus::Channel::lowPassed(float x, float pole) {
    // Two equal one-poles in series; the inner one moves first, as its output is the outer one's
    // target.
    return follow(lowPass[1], follow(lowPass[0], x, pole), pole);
}

} // namespace engine
