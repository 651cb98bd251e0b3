#pragma once

// The physical models that the recipes are made of.

#include "tools/make-bodies/Recipe.h"

namespace bodies {

struct String {
    int partials;
    double stiffness; ///< stretches the upper partials sharp
    double hitAt;     ///< share of the length; partials with a node there are weak
    double decay;     ///< of the fundamental, seconds
    double damping;   ///< how much faster each further partial dies
    double pitch;     ///< Hz at which it meets `board`
    Tone board;       ///< hammer or finger, and soundboard
};

Modes modesOf(const String& string);

/// The dense, irregular upper modes of a plate or a box, from one mode to another.
Modes plateModes(int count, const Mode& lowest, const Mode& highest);

/// Gives the first `count` modes a twin `cents` sharp to beat against: a second string, or a bell that is not
/// quite round. The twins ring `longer` times as long.
Modes twinned(Modes modes, int count, double cents, double db, double longer = 1);

Modes operator+(Modes some, const Modes& more);

enum class Vowel { Ooh, Oh, Aah, Eh, Eeh };

struct Throat {
    double size = 1;   ///< 1 is a man's; a smaller throat has higher formants
    double slope = -6; ///< dB an octave: steep for a soft voice, shallow for a pressed one
    double blur = 1;   ///< widens the formants, as many singers together do
};

Tone sung(Vowel vowel, const Throat& throat);

/// Air through the same mouth. Its formants are wide, so that it whispers rather than whistles.
Noise whispered(Vowel vowel, double size, double db);

} // namespace bodies
