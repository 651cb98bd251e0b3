// With random phases a stack's first tenth of a second is a lottery: its voices may add up or cancel. Here each stack
// in turn tries a few quadratic phase patterns, which spread energy evenly the way a chirp does, and keeps the one with
// which the model of everything placed so far comes closest to the energy of independent voices.
#include "engine/synth/EvenStart.h"

#include "engine/dsp/Math.h"
#include "engine/morph/Body.h"
#include "engine/synth/OnsetSpectrum.h"

#include <span>

namespace engine {
namespace {

using Phasor = OnsetSpectrum::Phasor;

constexpr int kTrials = 6;
// Bounds the model in two places: the step in sourceOf stops at 1 << 4 = 16, and align gives up
// once the lowest tuning is 48 semitones or more below the note.
constexpr int kHighestOctave = 4;

/// One stack to be placed: an oscillator's main stack, or its twin.
struct Entry {
    // The pointers borrow from the arguments of evenStart, so an entry must not outlive that call.
    // Phases are written straight through `state`.
    UnisonState* state = nullptr;
    int row = 0;
    const Stack* stack = nullptr;
    const OscSetting* setting = nullptr;
    float gainLeft = 0.0f;
    float gainRight = 0.0f;
    double hertz = 0.0;
    OnsetSpectrum::Harmonics harmonics{};

    [[nodiscard]] int semitonesOf(int voice) const { return setting->semitones + roundToInt(stack->semitones[voice]); }
};

// Floor, not truncation, so negative input wraps upwards too: -0.25 gives 0.75.
template <class T> T fractionOf(T x) {
    return x - std::floor(x);
}

Phasor harmonicOf(Form form, float h, float pulseWidth) {
    switch (form) {
    case Form::Pulse: {
        // A pulse is a saw shifted by the pulse width less an unshifted one. At width 0.5 the
        // second harmonic gets angle 0 and vanishes, while the first gets half a turn and comes to
        // -2i.
        const float angle = kTwoPiF * fractionOf(-h * pulseWidth);
        return {-std::sin(angle) / h, (std::cos(angle) - 1.0f) / h};
    }
    case Form::Triangle: return {static_cast<int>(h) % 2 == 1 ? -1.2732f / square(h) : 0.0f, 0.0f};
    case Form::Sine: return {0.0f, h == 1.0f ? -1.5708f : 0.0f};
    case Form::Saw:
    case Form::Drawn: return {0.0f, 1.0f / h};
    }
    return {0.0f, 1.0f / h};
}

OnsetSpectrum::Harmonics harmonicsOf(int osc, Form form, float pulseWidth) {
    OnsetSpectrum::Harmonics harmonics;
    for (int i = 0; i < OnsetSpectrum::kHarmonics; ++i) {
        const auto h = static_cast<float>(i + 1);
        harmonics[i] = harmonicOf(form, h, pulseWidth);
        // A one-pole high-pass in closed form, h / (h - i c) with c = kLowCutRatio. It turns the
        // phase of the low harmonics as well as weakening them, and both matter to how voices add
        // up.
        if (hasLowCut(osc, form)) harmonics[i] *= Phasor(h * h, kLowCutRatio * h) / (square(kLowCutRatio) + h * h);
    }
    return harmonics;
}

// A chirp over the voices in order of pitch, with a random start, direction and turn, and a little jitter.
PerUnisonVoice<float> trialPhases(int count, Rng& rng) {
    const auto voices = static_cast<float>(count);
    const float start = (rng.bipolar() * 0.5f + 0.5f) * voices;
    const float direction = rng.bipolar() < 0.0f ? -1.0f : 1.0f;
    const float turn = rng.bipolar() * 0.5f;
    PerUnisonVoice<float> cycles{};
    for (int voice = 0; voice < count; ++voice) {
        int rank = voice;
        // An odd stack has its centre voice first, so that one moves to the middle rank. With five
        // voices, voices 0 to 4 get ranks 2, 0, 1, 3, 4. Even stacks are in order already.
        if (count % 2 == 1 && voice <= count / 2) rank = voice == 0 ? count / 2 : voice - 1;
        const float jitter = count >= 2 ? rng.bipolar() * 0.05f : 0.0f;
        // The step from one rank to the next grows by 1 / voices cycles. Four voices with start 0
        // stand at 0, 0.125, 0.5 and 1.125 cycles, the last of which wraps to 0.125.
        const float chirp = direction * square(static_cast<float>(rank) + start) / (2.0f * voices);
        cycles[voice] = fractionOf(chirp + turn + jitter);
    }
    return cycles;
}

// The constructor gathers the entries, placeAll chooses their phases and builds up the spectrum,
// and align reads that spectrum, so it has to come last.
class Placement {
public:
    Placement(UnisonStates& osc, const OscSettings& settings, const Patch& patch, float pitch)
        : noteHertz(centsToHertz(double{pitch})) {
        for (int i = 0; i < kOscillators; ++i)
            if (settings[i].sounds) addOscillator(i, osc[i], settings[i], patch);
    }

    void placeAll(Rng& rng) {
        // A single voice has nothing to cancel against, so one pattern is as good as six.
        const bool alone = entryCount == 1 && entries[0].stack->count == 1;
        for (const Entry& entry : placed()) place(entry, alone ? 1 : kTrials, rng);
    }

    /// Turns all voices together until the note's fundamental stands at `cycles`.
    void align(double cycles) const {
        // onsetOf counts semitones up from the lowest tuning, so the note itself has to lie at or
        // above it and within the octaves covered.
        if (lowest > 0 || lowest <= -12 * kHighestOctave) return;
        const Phasor fundamental = spectrum.onsetOf(-lowest);
        // The angle of a vanishing fundamental is mere noise. The norm is a squared magnitude, so
        // the limit is 0.001 in amplitude.
        if (std::norm(fundamental) < 1e-6f) return;
        const double shift = cycles - std::arg(fundamental) / kTwoPi;
        // Turning each voice in proportion to its pitch is a common shift in time, which keeps the
        // chosen pattern. For a shift of 0.25 cycles, a voice an octave up turns by 0.5.
        for (const Entry& entry : placed())
            for (int voice = 0; voice < entry.stack->count; ++voice)
                entry.state->phase[entry.row][voice] += toPhase(ratioToNote(entry, voice) * shift);
    }

    const double noteHertz;

private:
    [[nodiscard]] std::span<const Entry> placed() const { return std::span(entries).first(entryCount); }

    static double ratioToNote(const Entry& entry, int voice) { return std::exp2(entry.semitonesOf(voice) / 12.0); }

    void addOscillator(int osc, UnisonState& state, const OscSetting& setting, const Patch& patch) {
        const double hertz = setting.increment * patch.sampleRate;
        const float width = playablePulseWidth(setting.pulseWidth);
        // The first entry sets the value outright; otherwise the initial 0 would win over a patch
        // tuned wholly above the note. This must run before entryCount goes up.
        lowest = entryCount == 0 ? setting.semitones : std::min(lowest, setting.semitones);
        const Entry main{&state,
                         0,
                         patch.stack[osc],
                         &setting,
                         setting.gain,
                         setting.mainRightGain(),
                         hertz,
                         harmonicsOf(osc, setting.form, width)};
        entries[entryCount++] = main;
        if (setting.separation <= 0.0f) return;

        // The twin starts as a copy of the main entry, then gets its own phase row, sounds on the
        // right alone, runs slightly sharp and has the complementary pulse width.
        Entry& twin = entries[entryCount++] = main;
        twin.row = 1;
        twin.gainLeft = 0.0f;
        twin.gainRight = setting.twinRightGain();
        twin.hertz *= 1.0f + 2.0f * kSeparationDetune * setting.separation;
        twin.harmonics = harmonicsOf(osc, setting.form, 1.0f - width);
    }

    OnsetSpectrum::Source sourceOf(const Entry& entry, int voice) {
        const Stack& stack = *entry.stack;
        const int semitones = entry.semitonesOf(voice) - lowest;
        // Offsets come in groups of four: voice 6 is lane 2 of the group starting at 4.
        const float offset = entry.state->offsetsIn(stack, voice - voice % 4)[voice % 4];
        const double hertz = (1.0 + offset * entry.setting->detune) * stack.ratio[voice] * entry.hertz;
        // How far the voice runs from its nominal whole-semitone pitch. A beat of 2 Hz has turned
        // it by 0.1 cycle after 0.05 seconds.
        const double beat = hertz - ratioToNote(entry, voice) * noteHertz;

        // The octave above the lowest tuning becomes a power of two: 7 semitones give 1, 19 give
        // 2, and anything below the lowest also gives 1.
        OnsetSpectrum::Source source{spectrum.classOf(semitones), 1 << std::clamp(semitones / 12, 0, kHighestOctave),
                                     stack.levelLeft[voice] * entry.gainLeft,
                                     stack.levelRight[voice] * entry.gainRight};
        // The whole turns are dropped in double precision, before the angle is narrowed to float.
        std::ranges::transform(OnsetSpectrum::kMoments, source.rotation.begin(), [beat](double seconds) {
            return std::polar(1.0f, static_cast<float>(kTwoPi * fractionOf(beat * seconds)));
        });
        return source;
    }

    void place(const Entry& entry, int trials, Rng& rng) {
        const int count = entry.stack->count;
        PerUnisonVoice<OnsetSpectrum::Source> sources;
        for (int voice = 0; voice < count; ++voice) {
            sources[voice] = sourceOf(entry, voice);
            spectrum.expect(sources[voice], entry.harmonics);
        }

        // Taken after the whole stack has been expected, so each trial starts from the same target
        // and none inherits another's voices.
        const OnsetSpectrum before = spectrum;
        float best = 1e30f;
        for (int i = 0; i < trials; ++i) {
            const PerUnisonVoice<float> cycles = trialPhases(count, rng);
            OnsetSpectrum trial = before;
            for (int voice = 0; voice < count; ++voice) trial.add(sources[voice], entry.harmonics, cycles[voice]);
            if (const float score = trial.unevenness(); score < best) {
                best = score;
                // The winner stays in the spectrum, so the next entry is judged against the phases
                // actually stored here.
                spectrum = trial;
                std::ranges::transform(std::span(cycles).first(count), entry.state->phase[entry.row].begin(),
                                       withinCycle);
            }
        }
    }

    std::array<Entry, 2 * kOscillators> entries;
    int entryCount = 0;
    int lowest = 0; ///< the lowest coarse tuning among the entries, in semitones
    OnsetSpectrum spectrum;
};

} // namespace

void evenStart(UnisonStates& osc, const OscSettings& settings, const Patch& patch, float pitch,
               std::optional<float> strike, Rng& rng) {
    // Rows and voices that no entry covers keep these random phases, so this has to come before
    // the placement overwrites the others.
    for (UnisonState& state : osc)
        for (auto& row : state.phase)
            for (Phase& phase : row) phase = withinHalfCycle(rng.bipolar());

    Placement placement(osc, settings, patch, pitch);
    placement.placeAll(rng);
    // The body rings from the middle of its strike pulse.
    if (strike) placement.align(-placement.noteHertz * strikePulseSeconds(*patch.body, *strike) / 2.0 - 0.075);
}

} // namespace engine
