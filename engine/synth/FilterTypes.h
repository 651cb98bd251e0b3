#pragma once

// What each filter type is made of. A new type at the end of FilterType gets its row here, and the kernel, the
// resonance, the Shape macro and the vowel tables all follow from the row.

#include "engine/params/Options.h"
#include "engine/synth/Vowels.h"

#include <array>

namespace engine {

/// The core that a type's kernel runs.
enum class FilterFamily { Ladder, StateVariable, Vowel };

/// How the Resonance knob becomes a core's feedback or damping, and the gains that go with it.
enum class ResonanceLaw { Poly, Ladder, Grit, State, Howl, Regal, Silk, Thick };

/// How the Shape macro's Tone moves the cutoff. A high-pass keeps its cutoff, as brightening it would thin the sound;
/// a band moves gently, as it has no open top to fall back on.
enum class CutoffShape { Kept, Band, LowPass };

struct FilterTraits {
    FilterType type; ///< its own type, so that a missing or misplaced row fails to build
    FilterFamily family;
    ResonanceLaw resonance;
    CutoffShape shape;
    int singer = -1; ///< the singing voice into kVowelFormants, from bass to soprano; -1 for a type that does not sing
};

/// By FilterType. The vowel types keep the ladder's law for their unused feedback.
inline constexpr auto kFilterTraits = [] {
    using enum FilterType;
    using enum FilterFamily;
    using enum CutoffShape;
    using Law = ResonanceLaw;
    return std::to_array<FilterTraits>({
        {Poly24Lp, Ladder, Law::Poly, LowPass},
        {Poly12Lp, Ladder, Law::Poly, LowPass},
        {PolyBp, Ladder, Law::Poly, Band},
        {Poly24Hp, Ladder, Law::Poly, Kept},
        {Ladder24Lp, Ladder, Law::Ladder, LowPass},
        {Ladder12Lp, Ladder, Law::Ladder, LowPass},
        {GritLp, StateVariable, Law::Grit, LowPass},
        {GritHp, StateVariable, Law::Grit, Kept},
        {StateLp, StateVariable, Law::State, LowPass},
        {StateBp, StateVariable, Law::State, Band},
        {StateNotch, StateVariable, Law::State, Band},
        {Howl12Lp, StateVariable, Law::Howl, LowPass},
        {Regal24Lp, Ladder, Law::Regal, LowPass},
        {Silk24Lp, Ladder, Law::Silk, LowPass},
        {Thick24Lp, Ladder, Law::Thick, LowPass},
        {VowelBass, Vowel, Law::Ladder, LowPass, 0},
        {VowelTenor, Vowel, Law::Ladder, LowPass, 1},
        {VowelAlto, Vowel, Law::Ladder, LowPass, 2},
        {VowelSoprano, Vowel, Law::Ladder, LowPass, 3},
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
