/*
 * Scores a sound against its role's targets and corrects it by playing, measuring and adjusting in
 * turn. The path through polish is a first listen, the equalizer if asked for, mono lows if they
 * are too wide, and the volume last, because the earlier steps change the loudness. Separately,
 * trouble gives a penalty, where lower is better, without changing the sound. The levelling gains
 * share one rule: reach the loudness target unless the peak limit comes first.
 */
#include "engine/generator/Polish.h"

#include "engine/params/ParamValue.h"
#include "engine/sound/Instrument.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kUnusable = 999;
constexpr float kInaudible = -70; ///< dB
constexpr float kLowestVolume = -30, kHighestVolume = 12;
constexpr float kWideLows = -9; ///< dB of side over mid

// Positive when the band is louder than the role allows, in dB.
float excess(const Heard& heard, Category role, int band) {
    return heard.band[band] - kCeiling[int(role)][band];
}

float shortfall(const Heard& heard, Category role) {
    return kLoudness[int(role)] - heard.loudness;
}

bool isFinite(const Heard& heard) {
    const auto finite = [](float x) { return std::isfinite(x); };
    return finite(heard.loudness) && finite(heard.peak) && std::ranges::all_of(heard.band, finite) &&
           std::ranges::all_of(heard.stereo, finite);
}

/// A point of the equalizer, and the bands it looks after.
struct Corrector {
    Param frequency;
    Param gain;
    int firstBand;
    int lastBand;
    // Kept as a positive number and negated where it limits the gain.
    float deepestCut; ///< dB
};

constexpr Corrector kCorrectors[] = {
    {Param::EqBell1, Param::EqBell1Gain, kLowMidBand, kHighMidBand, 5},
    {Param::EqBell2, Param::EqBell2Gain, kPresenceBand, kEdgeBand, 7},
    {Param::EqHighShelf, Param::EqHighGain, kBrillianceBand, kAirBand, 9},
};

/// A bell goes to where the band is loudest; the shelf goes to where the band begins.
float aimAt(const Heard& heard, int band) {
    return band == kAirBand ? 10000 : band == kBrillianceBand ? 6000 : heard.bandFreq[band];
}

/// Cuts the worst of the corrector's bands by most of its excess. Answers whether there was anything to cut.
bool correct(Instrument& instrument, const Corrector& corrector, const Heard& heard, Category role) {
    constexpr float kTolerance = 0.7f, kShare = 0.7f;
    int worst = corrector.firstBand;
    for (int band = worst + 1; band <= corrector.lastBand; ++band)
        if (excess(heard, role, band) > excess(heard, role, worst)) worst = band;
    const float over = excess(heard, role, worst);
    // Written as a negation so that a NaN excess also counts as nothing to cut.
    if (!(over >= kTolerance)) return false;

    const float gain = instrument.real(corrector.gain);
    // A gain of 0 means the point is not yet in use. Once it cuts, its frequency stays, so a
    // second round deepens the same cut and does not move it.
    if (gain == 0) instrument.setReal(corrector.frequency, aimAt(heard, worst));
    // An excess of 2 dB gives a cut of 1.4; the 0.6 that remains is within the tolerance. On the
    // first bell an excess of 10 asks for 7 but stops at 5.
    instrument.setReal(corrector.gain, std::max(gain - kShare * over, -corrector.deepestCut));
    return true;
}

Heard equalize(Instrument& instrument, Category role) {
    // Clears the earlier equalizer settings before listening, so that the corrections start from
    // the bare sound and do not pile up.
    for (const Param p : kAllParams)
        if (within(p, Param::Eq, Param::EqHighCut)) instrument.setValue(p, defaultNorm(p));
    Heard heard = listen(instrument, role);

    if (role != Category::Bass && (excess(heard, role, kSubBand) > 0 || excess(heard, role, kBassBand) > 0))
        instrument.setReal(Param::EqLowCut, role == Category::Lead ? 150 : role == Category::Pad ? 130 : 110);

    // The second round works from a new measurement, since one point's cut shifts the balance of
    // the other bands too.
    for (int round = 0; round < 2; ++round) {
        bool corrected = false;
        for (const Corrector& corrector : kCorrectors) corrected |= correct(instrument, corrector, heard, role);
        if (!corrected) break;
        heard = listen(instrument, role);
    }
    return heard;
}

/// Detuned voices beat, so no two takes are equally loud: this averages two, or up to four while they disagree.
Heard listenCarefully(Instrument& instrument, Category role) {
    constexpr int kMostTakes = 4;
    constexpr float kAgreement = 1; ///< dB
    Heard heard;
    float softest = INFINITY, loudest = -INFINITY, peak = 0;
    double power = 0;
    int takes = 0;
    // Takes of -12 and -10 dB differ by more than 1, so a third is played.
    while (takes < 2 || (takes < kMostTakes && loudest - softest > kAgreement)) {
        heard = listen(instrument, role);
        softest = std::min(softest, heard.loudness);
        loudest = std::max(loudest, heard.loudness);
        peak = std::max(peak, heard.peak);
        power += std::pow(10.0, heard.loudness / 10.0);
        ++takes;
    }
    // The mean is of powers, not decibels. The peak is the highest of the takes; the bands and
    // widths are those of the last.
    heard.loudness = float(10 * std::log10(power / takes));
    heard.peak = peak;
    return heard;
}

} // namespace

float trouble(const Instrument& instrument, const Heard& heard, Category role) {
    // Has to come first: a NaN would otherwise pass through the sums and make the score impossible
    // to compare.
    if (!isFinite(heard) || heard.loudness < kInaudible) return kUnusable;
    const auto above = [](float value, float limit) { return std::max(value - limit, 0.0f); };

    float score = 0;
    for (int band = 0; band < kHeardBands; ++band) score += above(excess(heard, role, band), 0);
    // The volume the sound would need to reach its target, as far as it exceeds the knob's range:
    // at 3 dB and 11 dB short it needs 14, 2 too many, which costs 4 points.
    score += 2 * above(instrument.real(Param::MasterVolume) + shortfall(heard, role), kHighestVolume);
    score += 3 * above(heard.width(), -1);
    // Judges the peak as it would be at the target loudness: 6.02 dB short doubles it.
    score += 12 * above(std::exp2(shortfall(heard, role) / 6.02f) * heard.peak, kPeakLimit);
    return score;
}

float levellingGain(const Heard& heard, Category role) {
    // A sound already at the peak limit gets no boost however soft it is. The floor of 0.001 keeps
    // the logarithm finite for a silent one.
    return std::min(shortfall(heard, role), 20 * std::log10(kPeakLimit / std::max(0.001f, heard.peak)));
}

float weightedLevellingGain(const Heard& heard, Category role, bool sequenced) {
    return std::min(kWeightedLoudness[int(role)][int(sequenced)] - heard.weighted,
                    20 * std::log10(kPeakLimit / std::max(0.001f, heard.peak)));
}

Heard level(Instrument& instrument, Category role) {
    constexpr float kCloseEnough = 0.25f; ///< dB
    Heard heard;
    // Measures again after each change. If it stops early, the answer describes the sound as it is
    // left; after a third correction it describes the sound just before that one.
    for (int round = 0; round < 3; ++round) {
        heard = listenCarefully(instrument, role);
        const float gain = levellingGain(heard, role);
        if (!std::isfinite(gain) || std::abs(gain) < kCloseEnough) break;
        const float volume = instrument.real(Param::MasterVolume) + gain;
        instrument.setReal(Param::MasterVolume, std::clamp(volume, kLowestVolume, kHighestVolume));
    }
    return heard;
}

Heard polish(Instrument& instrument, Category role, bool full) {
    Heard heard = listen(instrument, role);
    if (full) heard = equalize(instrument, role);
    if (heard.lowWidth() > kWideLows) instrument.setChoice(Param::MonoLows, Switch::On);
    return level(instrument, role);
}

} // namespace engine
