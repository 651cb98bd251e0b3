// A stack is a set of pairs, one voice flat and one sharp, numbered from the innermost outwards. An odd stack also has
// a centre voice at index 0; in an even one the innermost pair plays that role.
#include "engine/synth/Stack.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kClassicVoices = 7;

struct PairDetune {
    float flat;
    float sharp;
};

struct Balance {
    float centre;
    float side;
};

// Whatever their number, the centre voices together carry the power of one and the side voices that of six.
Balance balanceOf(int voices, float mix, bool normalise) {
    constexpr float kSideVoices = kClassicVoices - 1;
    const float centre = 1.0f - 0.62f * mix;
    const float side = (1.15f - 0.5f * mix) * mix;
    const float power = centre * centre + kSideVoices * side * side;
    const float scale = normalise ? 1.0f / std::sqrt(power) : 1.0f;

    const int centres = 2 - voices % 2;
    if (voices == centres) return {std::sqrt(power / static_cast<float>(voices)) * scale, 0.0f};
    return {centre / std::sqrt(static_cast<float>(centres)) * scale,
            side * std::sqrt(kSideVoices / static_cast<float>(voices - centres)) * scale};
}

// Slightly lopsided, so that no two pairs beat in step.
PairDetune classicDetune(int voices, int pair, float position) {
    constexpr std::array<PairDetune, 3> kSeven{{{0.0195f, 0.0199f}, {0.0629f, 0.0622f}, {kWidestDetune, 0.1075f}}};
    if (voices == kClassicVoices) return kSeven[pair];

    constexpr std::array kCurve{0.0f, 0.0195f, 0.0629f, kWidestDetune};
    const float along = 3.0f * position;
    const int knee = std::min(static_cast<int>(along), 2);
    const float offset = std::lerp(kCurve[knee], kCurve[knee + 1], along - static_cast<float>(knee));
    return {(1.0f + 0.011f * static_cast<float>(pair % 3)) * offset,
            (1.0f - 0.013f * static_cast<float>(pair % 2)) * offset};
}

PairDetune detuneOf(int voices, int pair, Spread spread) {
    const float position = static_cast<float>(2 * pair + 1 + voices % 2) / static_cast<float>(voices - 1);
    if (spread == Spread::Classic) return classicDetune(voices, pair, position);
    const float offset = kWidestDetune * (spread == Spread::Tight ? position * position * position : position);
    return {offset, offset};
}

// Where the flat voice sits, -1 left to 1 right. Pairs swap sides so that neither side is the sharp one.
float panOf(int voices, int pair) {
    const int pairs = voices / 2;
    float distance = 0.9f;
    if (voices == kClassicVoices && pair == 1)
        distance = 0.65f;
    else if (pairs > 1)
        distance = 0.35f + 0.55f * static_cast<float>(pair) / static_cast<float>(pairs - 1);
    return (pairs - pair) % 2 == 1 ? -distance : distance;
}

void place(Stack& stack, int voice, int semitones, float detune, float pan, float level) {
    stack.semitones[voice] = static_cast<float>(semitones);
    stack.ratio[voice] = std::exp2(stack.semitones[voice] / 12.0f);
    stack.detune[voice] = detune;
    stack.levelLeft[voice] = std::sqrt(1.0f - pan) * level;
    stack.levelRight[voice] = std::sqrt(1.0f + pan) * level;
}

} // namespace

void layoutStack(Stack& stack, int voices, Spread spread, int chord, float mix, float width, float level,
                 bool normalise) {
    const auto& [toneCount, tones] = kChords[chord];
    const int count = std::clamp(voices, 1, kUnisonVoices);
    const int odd = count % 2;
    const int pairs = count / 2;
    // A chord needs its side voices to be heard at all.
    const Balance balance = balanceOf(count, toneCount > 1 ? 0.45f + 0.55f * mix : mix, normalise);
    const bool pairsShareTones = count >= 2 * toneCount - odd;

    stack = {.count = count, .random = spread == Spread::Random};
    stack.ratio.fill(1.0f);
    if (odd == 1) place(stack, 0, 0, 0.0f, 0.0f, level * balance.centre);
    for (int pair = 0; pair < pairs; ++pair) {
        const int flatTone = odd + (pairsShareTones ? pair : 2 * pair);
        const int sharpTone = pairsShareTones ? flatTone : flatTone + 1;
        const PairDetune detune = detuneOf(count, pair, spread);
        const float pan = width * panOf(count, pair);
        const float pairLevel = level * (odd == 0 && pair == 0 ? balance.centre : balance.side);
        place(stack, odd + pairs - 1 - pair, tones[flatTone % toneCount], -detune.flat, pan, pairLevel);
        place(stack, odd + pairs + pair, tones[sharpTone % toneCount], detune.sharp, -pan, pairLevel);
    }
}

} // namespace engine
