#include "tools/level-sounds/Audition.h"

#include "engine/presets/Presets.h"
#include "engine/sound/Instrument.h"

#include <algorithm>
#include <array>
#include <cmath>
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

constexpr std::array kBounceRates{44100, 48000};
constexpr double kBounceTempo = 120;
constexpr int kHostBlock = 512; ///< frames, as many as a host asks for at a time

/// How long veltrinox-host renders after each of the two program changes that bring a factory sound: from one that is
/// not in the browse order the first step leads to its start, the second the rest of the way.
constexpr int kProgramFrames = 4096;

/// Plays a factory sound as veltrinox-host plays it: every key a centred note at the host's default velocity, with the
/// gains the host gives it, the keys of a chord pressed and let go in the order given, blocks as long as the host's.
class Bounce {
public:
    /// The sound as `veltrinox-host --program` leaves it, with the volume in place of the row's.
    Bounce(int row, float volume, int rate) : rate(rate) {
        sound->setMulticore(false);
        sound->setSampleRate(rate);
        sound->tempo = kBounceTempo;
        const auto& order = Instrument::presetOrder();
        const auto place = std::ranges::find(order, row) - order.begin();
        sound->step(1);
        if (place == 0) sound->setReal(Param::MasterVolume, volume);
        play(kProgramFrames, false);
        if (place > 0) {
            sound->step(int(place));
            sound->setReal(Param::MasterVolume, volume);
        }
        play(kProgramFrames, false);
    }

    /// The keys held for `seconds` and then let go, and the sound heard on for `tail`.
    void hold(std::span<const int> keys, double seconds, double tail) { press(keys, frames(seconds), frames(tail)); }

    /// As `veltrinox-host --notes ... --seconds ... --render` writes a file: the keys go up after three quarters of it.
    void render(std::span<const int> keys, double seconds) {
        const long length = frames(seconds);
        press(keys, length * 3 / 4, length - length * 3 / 4);
    }

    float peak() const { return loudest; }

private:
    static VoiceInput hostNote(int key) {
        const PanGains gains = panGains(0, kHostVelocity);
        return {.pitch = float(key) * 100, .gainLeft = gains.left, .gainRight = gains.right, .velocity = kHostVelocity};
    }

    long frames(double seconds) const { return std::lround(seconds * rate); }

    void press(std::span<const int> keys, long held, long tail) {
        std::vector<int> slots;
        for (const int key : keys) slots.push_back(sound->noteOn(hostNote(key)));
        play(held);
        for (const int slot : slots) sound->noteOff(slot);
        play(tail);
    }

    void play(long length, bool heard = true) {
        float left[kHostBlock], right[kHostBlock];
        for (; length > 0; length -= kHostBlock) {
            const int n = int(std::min<long>(length, kHostBlock));
            sound->render(left, right, n);
            for (int i = 0; heard && i < n; ++i) loudest = std::max({loudest, std::abs(left[i]), std::abs(right[i])});
        }
    }

    std::unique_ptr<Instrument> sound = std::make_unique<Instrument>();
    int rate;
    float loudest = 0;
};

/// Whether a passage's own file is the take, which need not be rendered twice.
bool rendersAs(const Passage& passage, const Take& take) {
    return passage.render == take.seconds && std::ranges::equal(passage.keys, take.keys);
}

float decibels(float gain) {
    return 20 * std::log10(std::max(gain, 1e-9f));
}

/// A volume as the source holds it, to a tenth of a dB, and the nearest such volume under a given one.
float tenths(float volume) {
    return std::round(volume * 10) / 10;
}
float tenthsUnder(float volume) {
    return std::floor(volume * 10 + 0.001f) / 10;
}

/// The volume as the source holds it, lowered where the bounce would pass the ceiling. Past full scale the output
/// stage bends the peaks, so a cut by the excess may fall short, and the bounce is heard again.
float underTheCeiling(int row, float volume) {
    volume = tenths(volume);
    for (int round = 0; round < 4; ++round) {
        const float over = decibels(bouncePeak(row, volume)) - kBounceCeiling;
        if (!(over > 0)) break;
        volume = tenthsUnder(volume - std::max(over, 0.05f));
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

float performancePeak(int row, float volume, int rate) {
    Bounce bounce(row, volume, rate);
    for (const Passage& passage : kAudition) bounce.hold(passage.keys, passage.held, passage.after);
    return bounce.peak();
}

float renderPeak(int row, float volume, int rate, std::span<const int> keys, double seconds) {
    Bounce bounce(row, volume, rate);
    bounce.render(keys, seconds);
    return bounce.peak();
}

float bouncePeak(int row, float volume) {
    float peak = 0;
    for (const int rate : kBounceRates) {
        peak = std::max(peak, performancePeak(row, volume, rate));
        for (const Passage& passage : kAudition)
            peak = std::max(peak, renderPeak(row, volume, rate, passage.keys, passage.render));
        for (const Take& take : kTakes)
            if (!std::ranges::any_of(kAudition, [&](const Passage& passage) { return rendersAs(passage, take); }))
                peak = std::max(peak, renderPeak(row, volume, rate, take.keys, take.seconds));
    }
    return peak;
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
