#pragma once

// What each filter type is made of. A new type at the end of FilterType gets its row here, and the kernel, the
// resonance, the Shape macro and the vowel tables all follow from the row.

#include "engine/params/Options.h"
#include "engine/synth/Vowels.h"

#include <array>

namespace engine {

/// The core that a type's kernel runs.
enum class FilterFamily { Ladder, StateVariable, Vowel };

/// What a core puts out.
enum class FilterOutput {
    Low,         ///< the ladder's fourth stage, the state-variable filter's low-pass
    SecondStage, ///< the ladder's second stage, 12 dB an octave
    LateStages,  ///< a blend of the ladder's last two stages, rounder at the knee
    Band,
    High,
    Notch,
    Formants,
};

/// How the Resonance knob becomes a core's feedback or damping, and the gains that go with it.
enum class ResonanceLaw { Poly, Ladder, Grit, State, Howl, Regal, Silk, Thick };

/// How the Shape macro's Tone moves the cutoff. A high-pass keeps its cutoff, as brightening it would thin the sound;
/// a band moves gently, as it has no open top to fall back on.
enum class CutoffShape { Kept, Band, LowPass };

struct FilterTraits {
    FilterType type; ///< its own type, so that a missing or misplaced row fails to build
    FilterFamily family;
    FilterOutput output;
    ResonanceLaw resonance;
    CutoffShape shape;
    int singer = -1; ///< the singing voice into kVowelFormants, from bass to soprano; -1 for a type that does not sing
};

/// By FilterType. The vowel types keep the ladder's law for their unused feedback.
inline constexpr auto kFilterTraits = [] {
    using enum FilterType;
    using enum FilterFamily;
    using enum CutoffShape;
    using Out = FilterOutput;
    using Law = ResonanceLaw;
    return std::to_array<FilterTraits>({
        {Poly24Lp, Ladder, Out::Low, Law::Poly, LowPass},
        {Poly12Lp, Ladder, Out::SecondStage, Law::Poly, LowPass},
        {PolyBp, Ladder, Out::Band, Law::Poly, Band},
        {Poly24Hp, Ladder, Out::High, Law::Poly, Kept},
        {Ladder24Lp, Ladder, Out::Low, Law::Ladder, LowPass},
        {Ladder12Lp, Ladder, Out::SecondStage, Law::Ladder, LowPass},
        {GritLp, StateVariable, Out::Low, Law::Grit, LowPass},
        {GritHp, StateVariable, Out::High, Law::Grit, Kept},
        {StateLp, StateVariable, Out::Low, Law::State, LowPass},
        {StateBp, StateVariable, Out::Band, Law::State, Band},
        {StateNotch, StateVariable, Out::Notch, Law::State, Band},
        {Howl12Lp, StateVariable, Out::Low, Law::Howl, LowPass},
        {Regal24Lp, Ladder, Out::LateStages, Law::Regal, LowPass},
        {Silk24Lp, Ladder, Out::Low, Law::Silk, LowPass},
        {Thick24Lp, Ladder, Out::Low, Law::Thick, LowPass},
        {VowelBass, Vowel, Out::Formants, Law::Ladder, LowPass, 0},
        {VowelTenor, Vowel, Out::Formants, Law::Ladder, LowPass, 1},
        {VowelAlto, Vowel, Out::Formants, Law::Ladder, LowPass, 2},
        {VowelSoprano, Vowel, Out::Formants, Law::Ladder, LowPass, 3},
    });
}();

constexpr bool rowsInOrder() {
    for (std::size_t i = 0; i < kFilterTraits.size(); ++i)
        if (optionIndex(kFilterTraits[i].type) != i) return false;
    return true;
}
static_assert(kFilterTraits.size() == kOptionCount<FilterType> && rowsInOrder());

constexpr bool singersInRange() {
    for (const FilterTraits& row : kFilterTraits)
        if ((row.family == FilterFamily::Vowel) != (row.singer >= 0) || row.singer >= kSingingVoices) return false;
    return true;
}
static_assert(singersInRange(), "each vowel type sings one of the voices of kVowelFormants, and only they");

constexpr const FilterTraits& traitsOf(FilterType type) {
    return kFilterTraits[optionIndex(type)];
}

} // namespace engine
