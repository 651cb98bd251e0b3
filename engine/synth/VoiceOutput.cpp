// The half of a voice's chunk that comes after the filter.
#include "engine/dsp/Math.h"
#include "engine/synth/Voice.h"

namespace engine {
namespace {

constexpr float kButterworthDamping = 1.4142f;
constexpr double kPunchSeconds = 0.028;
constexpr double kSilentAmplitude = 3e-5;
constexpr float kSilentBody = 2e-5f;

/// A straight line that arrives at `to` on the n-th sample.
Chunk line(float from, float to, int n) {
    const float step = (to - from) / static_cast<float>(n);
    Chunk values;
    Float4 steps{1.0f, 2.0f, 3.0f, 4.0f};
    for (int i = 0; i < kChunkSamples; i += 4, steps += 4.0f) store4(&values[i], from + step * steps);
    return values;
}

void multiply(Chunk& values, const Chunk& factors) {
    for (int i = 0; i < kChunkSamples; i += 4) store4(&values[i], load4(&values[i]) * load4(&factors[i]));
}

void addProduct(float* out, const Chunk& values, const Chunk& gains, float factor, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) store4(out + i, load4(out + i) + load4(&values[i]) * load4(&gains[i]) * factor);
    for (; i < n; ++i) out[i] += values[i] * gains[i] * factor;
}

} // namespace

/// The note's level and pan, with the LFOs' part in them, at each sample.
struct Voice::OutputGains {
    Chunk left;
    Chunk right;

    void add(const StereoChunk& audio, float factor, StereoSpan out) const {
        addProduct(out.left, audio.left, left, factor, out.size);
        addProduct(out.right, audio.right, right, factor, out.size);
    }
};

float bodyMix(const Patch& patch) {
    if (patch.choice<MorphMode>(Param::MorphMode) == MorphMode::Off) return 0.0f;
    return patch.body != nullptr && patch.body->modes > 0 ? patch[Param::MorphAmount] * patch[Param::MorphBody] : 0.0f;
}

bool Voice::finish(Work& work, StereoSpan dry, StereoSpan bodyOut, const VoiceInput& levels, const Patch& patch) {
    const int n = dry.size;
    if (patch.highPass > 0.0f) cutLows(work.audio, patch.highPass, n);
    const Chunk amplitude = advanceAmplitude(patch, n);
    multiply(work.audio.left, amplitude);
    multiply(work.audio.right, amplitude);

    const OutputGains gains{line(input.gainLeft * patch.gainLeftPrev, levels.gainLeft * patch.gainLeft, n),
                            line(input.gainRight * patch.gainRightPrev, levels.gainRight * patch.gainRight, n)};
    const float mix = bodyMix(patch);
    const bool bodySounds = mix > 0.0f;
    gains.add(work.audio, bodySounds ? std::cos(mix * kPiF / 2.0f) : 1.0f, dry);
    const bool bodyFinite = !bodySounds || addBody(work.audio, gains, bodyOut, levels, patch);

    restart = false;
    input = levels;
    // A body whose peak is no number is not ringing on: its note ends with the rest of it.
    if (releasing && ampLevel() < kSilentAmplitude && !(bodySounds && body.peak() > kSilentBody))
        end(bodyFinite && StereoSpan{work.audio.left.data(), work.audio.right.data(), n}.finite());
    return bodySounds;
}

// The last chunk shows whether a value that is no number got into the note; if one did, nothing of its filters,
// stacks, body or smoothing may pass to the next note in the slot or to one that takes its sound over.
void Voice::end(bool finite) {
    on = false;
    if (finite) return;
    Voice fresh;
    fresh.noteSerial = noteSerial;
    fresh.followSlot = followSlot;
    fresh.followSerial = followSerial;
    *this = fresh;
}

void Voice::cutLows(StereoChunk& audio, float g, int n) {
    const SvfTuning tuning = svfTuning(g, kButterworthDamping);
    Svf<Float4> filters = highPass;
    for (int i = 0; i < n; ++i) {
        const Float4 x{audio.left[i], audio.right[i]};
        const auto [band, low] = filters.process(x, tuning);
        const Float4 high = x - kButterworthDamping * band - low;
        audio.left[i] = high[0];
        audio.right[i] = high[1];
    }
    highPass = filters;
}

// The amplitude envelope, times the step's level, times the punch of the attack.
Chunk Voice::advanceAmplitude(const Patch& patch, int n) {
    Chunk amplitude = envelopes.advance(patch, n);
    const float stepLevel = sequencer.level();
    multiply(amplitude, line(stepLevel, sequencer.advanceLevel(), n));

    const float punchBefore = restart ? 1.0f : punch;
    punch = punchBefore * std::exp(static_cast<float>(-n / (kPunchSeconds * patch.sampleRate)));
    if (patch.attackPunch > 0.0f)
        multiply(amplitude, line(1.0f + patch.attackPunch * punchBefore, 1.0f + patch.attackPunch * punch, n));
    return amplitude;
}

bool Voice::addBody(const StereoChunk& audio, const OutputGains& gains, StereoSpan out, const VoiceInput& levels,
                    const Patch& patch) {
    if (restart) body.strike(*patch.body, strikeHardness(levels), rng, patch.sampleRate);
    const Body::Controls controls{.pitch = noteHz,
                                  .rate = patch.sampleRate,
                                  .bodyGain = std::sin(bodyMix(patch) * kPiF / 2.0f),
                                  .strikeAmount = patch[Param::MorphStrike],
                                  .grainAmount = patch[Param::MorphGrain],
                                  .level = static_cast<float>(ampLevel()) * sequencer.level(),
                                  .release = envelopes.released() ? std::max(patch[Param::AmpRelease] * 0.0011f, 0.04f)
                                                                  : Body::kHeld,
                                  .shift = patch[Param::MorphToneShift]};

    Chunk mono;
    for (int i = 0; i < kChunkSamples; i += 4)
        store4(&mono[i], (load4(&audio.left[i]) + load4(&audio.right[i])) * 0.5f);
    StereoChunk ringing;
    body.process(*patch.body, std::span(mono).first(out.size), ringing.left, ringing.right, controls, rng);
    gains.add(ringing, 1.0f, out);
    return StereoSpan{ringing.left.data(), ringing.right.data(), out.size}.finite();
}

} // namespace engine
