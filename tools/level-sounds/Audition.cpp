#include "tools/level-sounds/Audition.h"

#include "engine/presets/Presets.h"
#include "engine/sound/Instrument.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace tools {

using namespace engine;

std::unique_ptr<Instrument> factorySound(int row) {
    auto instrument = std::make_unique<Instrument>();
    instrument->loadPreset(row);
    instrument->loadPresetExtras(row);
    return instrument;
}

bool keepsItsVolume(std::string_view name) {
    return name == "House Organ" || name == "Tribal Growl" || name == "Concrete Reese" || name == "Reverb Crusher";
}

namespace {

constexpr double kBounceRate = 48000;
constexpr double kBounceTempo = 120;
constexpr float kBounceGain = 0.45f, kBounceVelocity = 0.8f;

/// A bounce stays this far under full scale, so that a volume rounded to a tenth of a dB still keeps it there.
constexpr float kBounceCeiling = -0.1f; ///< dB

class Bounce {
public:
    explicit Bounce(Instrument& sound) : sound(sound) {}

    void hold(std::initializer_list<int> keys, double seconds, double tail) {
        std::vector<int> slots;
        for (const int key : keys)
            slots.push_back(sound.noteOn({.pitch = float(key) * 100,
                                          .gainLeft = kBounceGain,
                                          .gainRight = kBounceGain,
                                          .velocity = kBounceVelocity}));
        play(seconds);
        for (const int slot : slots) sound.noteOff(slot);
        play(tail);
    }

    float peak() const { return loudest; }

private:
    void play(double seconds) {
        constexpr int kBlock = 256;
        float left[kBlock], right[kBlock];
        for (auto samples = long(seconds * kBounceRate); samples > 0; samples -= kBlock) {
            const int n = int(std::min<long>(samples, kBlock));
            sound.render(left, right, n);
            for (int i = 0; i < n; ++i) loudest = std::max({loudest, std::abs(left[i]), std::abs(right[i])});
        }
    }

    Instrument& sound;
    float loudest = 0;
};

float decibels(float gain) {
    return 20 * std::log10(std::max(gain, 1e-9f));
}

/// The volume, lowered where the bounce would pass the ceiling. Past full scale the output stage bends the peaks, so a
/// cut by the excess may fall short, and the bounce is heard again.
float underTheCeiling(int row, float volume) {
    for (int round = 0; round < 4; ++round) {
        const float over = decibels(bouncePeak(row, volume)) - kBounceCeiling;
        if (!(over > 0)) break;
        volume -= std::max(over, 0.05f);
    }
    return volume;
}

/// `level` averages several passages, but a sound is judged by its first note: where beating or a slow LFO makes the
/// two differ, the volume stays near what suits the first.
Heard levelRow(Instrument& sound, int row) {
    constexpr float kLeeway = 1; ///< dB
    const Category role = kPresets[row].category;
    const Heard heard = level(sound, role);
    const float volume = sound.real(Param::MasterVolume);

    const auto fresh = factorySound(row);
    fresh->setReal(Param::MasterVolume, volume);
    const Heard first = listen(*fresh, role);
    const float wanted = levellingGain(first, role);
    const float weighted = weightedLevellingGain(first, role, kPresets[row].sequenced);
    // Within the first note's leeway the volume stays where it is, unless the K-weighted meter would then hear the
    // sound more than the leeway off: then it moves just far enough for that meter, as far as the first one allows.
    constexpr float kFirstMeterLeeway = 1.2f; ///< dB
    const float kept = wanted - std::clamp(wanted, -kLeeway, kLeeway);
    const float moved = std::clamp(std::clamp(kept, weighted - kLeeway, weighted + kLeeway), wanted - kFirstMeterLeeway,
                                   wanted + kFirstMeterLeeway);
    sound.setReal(Param::MasterVolume, underTheCeiling(row, volume + moved));
    return heard;
}

} // namespace

float bouncePeak(int row, float volume) {
    const auto sound = factorySound(row);
    sound->setMulticore(false);
    sound->setSampleRate(kBounceRate);
    sound->tempo = kBounceTempo;
    sound->setReal(Param::MasterVolume, volume);
    Bounce bounce(*sound);
    bounce.hold({60}, 2, 1.5);
    bounce.hold({57, 60, 64}, 2, 1.5);
    for (const int key : {60, 62, 64, 65}) bounce.hold({key}, 0.25, 0.25);
    bounce.hold({}, 0, 2);
    return bounce.peak();
}

Audition audition(int row) {
    const Preset& preset = kPresets[row];
    const auto sound = factorySound(row);
    const Heard heard = keepsItsVolume(preset.name) ? listen(*sound, preset.category) : levelRow(*sound, row);
    return {sound->real(Param::MasterVolume), heard, trouble(*sound, heard, preset.category)};
}

std::size_t findVolume(std::string_view source, std::string_view name) {
    const std::string opening = "\n{\"" + std::string(name) + "\", ";
    const std::size_t row = source.find(opening);
    return row == std::string::npos ? row : row + opening.size();
}

} // namespace tools
