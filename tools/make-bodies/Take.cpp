/*
 * Turns a recipe into the samples of one note. A struck note sums decaying modes that share one
 * running phase, over room noise and an attack; a sustained one sums the harmonic series of its
 * players and lays breath noise on top. Amplitudes are worked out once in kControlSamples samples
 * and held in between, while phases advance at every sample. Noise and players draw from the
 * caller's generator in turn, so the order of the calls is part of the result.
 */
#include "tools/make-bodies/Take.h"

#include "engine/dsp/Math.h"

#include <utility>

namespace bodies {

namespace {

using engine::decibelsToGain;
using engine::kTwoPi;

constexpr double kHighestHz = 14000;
constexpr int kControlSamples = 64;

// The clamp holds the curve at 1 once the share is past, so a finished glide stays at its final
// pitch.
double ease(double share) {
    return 0.5 - 0.5 * std::cos(engine::kPi * std::clamp(share, 0.0, 1.0));
}

double bend(const Swing& vibrato, const Glide& glide, double time, double phase = 0) {
    const double cents = vibrato.depth * std::sin(kTwoPi * (vibrato.hz * time + phase));
    return std::exp2((cents + glide.cents * ease(time / glide.seconds)) / 1200);
}

double tremble(const Swing& tremolo, double time) {
    return 1 - tremolo.depth * (0.5 - 0.5 * std::cos(kTwoPi * tremolo.hz * time));
}

// Tours the recipe's own tone and then the sweep's, and wraps round, one lap taking 1 / hz
// seconds. With two further tones at 0.55 Hz, one second in gives place 1.65: between the second
// and third tones, eased to about 0.73. Without further tones it blends the one tone with itself.
Tone toneAt(const Sustained& recipe, double time) {
    const std::size_t stops = recipe.sweep.through.size() + 1;
    const auto stop = [&](std::size_t index) -> const Tone& {
        return index % stops == 0 ? recipe.tone : recipe.sweep.through[index % stops - 1];
    };
    const double place = time * recipe.sweep.hz * static_cast<double>(stops);
    const auto passed = static_cast<std::size_t>(place);
    return blend(stop(passed), stop(passed + 1), ease(place - std::floor(place)));
}

/// The amplitude of each harmonic at one moment. Whatever the tone does, the player keeps the power even.
std::vector<double> harmonicsAt(const Sustained& recipe, double pitch, double time) {
    const Tone tone = toneAt(recipe, time);
    const double unspoken = std::exp(-3 * time / recipe.swell);
    std::vector<double> amplitudes;
    for (int harmonic = 1; harmonic * pitch < kHighestHz; ++harmonic) {
        const double db = tone.dbAt(harmonic * pitch) + recipe.sourceDb(harmonic);
        // At the onset each octave up loses a further 6 dB, so harmonic 4 starts 12 dB down; by
        // `swell` seconds only a twentieth of that is left.
        amplitudes.push_back(decibelsToGain(db - 6 * unspoken * std::log2(harmonic)));
    }
    const double level = (1 - 0.5 * unspoken) * tremble(recipe.tremolo, time);
    // Dividing by the root of the count makes the squares sum to level², however many harmonics
    // fit under kHighestHz.
    scaleToRms(amplitudes, level / std::sqrt(amplitudes.size()));
    return amplitudes;
}

void addPlayer(const Sustained& recipe, int player, std::span<double> take, engine::Rng& rng) {
    // The leader is loudest, so that the section never cancels itself, and no two share a vibrato.
    const int players = recipe.section.players;
    // Five players over 18 cents stand at -9, -4.5, 0, 4.5 and 9. A lone player would divide zero
    // by zero.
    const double cents = players > 1 ? recipe.section.cents * (player / (players - 1.0) - 0.5) : 0;
    const double gain = player == players / 2 ? 1 : 0.45;
    const Swing vibrato{recipe.vibrato.hz * (1 + 0.1 * rng.bipolar()), recipe.vibrato.depth};
    const double vibratoPhase = rng.unit();

    double phase = kTwoPi * rng.unit();
    double pitch = 0;
    std::vector<double> amplitudes;
    for (std::size_t i = 0; i < take.size(); ++i) {
        if (i % kControlSamples == 0) {
            const double time = static_cast<double>(i) / kTakeRate;
            pitch = recipe.pitch * std::exp2(cents / 1200) * bend(vibrato, recipe.glide, time, vibratoPhase);
            amplitudes = harmonicsAt(recipe, pitch, time);
        }
        phase += kTwoPi * pitch / kTakeRate;
        const double twiceCosine = 2 * std::cos(phase);
        double below = 0;
        double sine = std::sin(phase);
        double sum = 0;
        for (const double amplitude : amplitudes) {
            sum += amplitude * sine;
            // sin((n+1)x) = 2 cos(x) sin(nx) - sin((n-1)x), so one sine and one cosine serve the
            // whole series. At 30 degrees, 0.5 leads to 0.866 and then 1.
            below = std::exchange(sine, twiceCosine * sine - below);
        }
        take[i] += gain * sum;
    }
}

/// A mode's level over time, in the take.
double ringing(const Struck& recipe, const Mode& mode, double time) {
    // Higher modes bloom later: with bloom 0.28, ratio 4 takes 0.56 s to climb from 0.1 to 0.67.
    // Ratios up to 1 sound in full at once.
    const double buildUp = recipe.bloom * std::log2(mode.ratio);
    const double bloomed = buildUp > 0 ? 1 - 0.9 * std::exp(-time / buildUp) : 1;
    return decibelsToGain(mode.db) * decayed(time, mode.decay) * bloomed * tremble(recipe.tremolo, time);
}

} // namespace

std::vector<float> renderTake(const Struck& recipe, double pitch, double seconds, engine::Rng& rng) {
    // The room answers the note with a wash of noise, which fills the bands between a few sparse modes.
    constexpr double kRoomDb = -10;
    constexpr double kAttackShare = 0.4;
    const auto samples = static_cast<int>(seconds * kTakeRate);
    const Noise room{.colour = {.slope = -4, .lowCut = 70, .highCut = 9000}, .db = kRoomDb};
    const std::vector<double> wash = render({&room, 1}, samples, kTakeRate, rng);
    const std::vector<double> attack = render(recipe.attack, samples, kTakeRate, rng);

    std::vector<float> take(samples);
    std::vector<double> amplitudes(recipe.modes.size());
    double level = 0;
    double firstLevel = 0;
    double phase = 0;
    for (int i = 0; i < samples; ++i) {
        const double time = i / kTakeRate;
        if (i % kControlSamples == 0) {
            level = 0;
            for (std::size_t mode = 0; mode < amplitudes.size(); ++mode) {
                // Judged at the unbent pitch, so a glide never switches a mode on or off midway.
                const bool audible = recipe.modes[mode].ratio * pitch < kHighestHz;
                amplitudes[mode] = audible ? ringing(recipe, recipe.modes[mode], time) : 0;
                level = std::hypot(level, amplitudes[mode]);
            }
            if (i == 0) firstLevel = level;
        }
        // Leave this phase unwrapped: modes multiply it by ratios such as 2.756, and dropping a
        // whole turn would make them jump.
        phase += kTwoPi * pitch * bend(recipe.vibrato, recipe.glide, time) / kTakeRate;
        double sum = level * wash[i] + kAttackShare * firstLevel * attack[i];
        for (std::size_t mode = 0; mode < amplitudes.size(); ++mode)
            sum += amplitudes[mode] * std::sin(phase * recipe.modes[mode].ratio);
        // Makes the modes' combined level 1 at the start, so at least one mode must be audible
        // then.
        take[i] = static_cast<float>(sum / firstLevel);
    }
    return take;
}

std::vector<float> renderTake(const Sustained& recipe, double seconds, engine::Rng& rng) {
    const auto samples = static_cast<int>(seconds * kTakeRate);
    std::vector<double> tone(samples);
    for (int player = 0; player < recipe.section.players; ++player) addPlayer(recipe, player, tone, rng);
    // Levelled before the breath is added, so `breathDb` means the same for any size of section.
    scaleToRms(tone, 1);

    Noise breath = recipe.late;
    breath.db = recipe.breathDb;
    const std::vector<double> noise = render({&breath, 1}, samples, kTakeRate, rng);
    std::vector<float> take(samples);
    for (int i = 0; i < samples; ++i) take[i] = static_cast<float>(tone[i] + noise[i]);
    return take;
}

} // namespace bodies
