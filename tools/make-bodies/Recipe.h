#pragma once

// A recipe says what rings (modes, or harmonics under a tone), what noise goes with it, and how one note of it is
// played. The first two become the body. The note is rendered and analysed like any recording to give the frames.

#include "engine/morph/Bodies.h"
#include "tools/make-bodies/Noise.h"

namespace bodies {

using engine::BuiltIn;

struct Mode {
    double ratio;
    double db;
    double decay; ///< seconds to fall 60 dB, when played at middle C
};

using Modes = std::vector<Mode>;

/// A regular swing of pitch (in cents) or of level (0..1).
struct Swing {
    double hz = 0;
    double depth = 0;
};

/// A pitch that moves by `cents` within `seconds` and stays there.
struct Glide {
    double cents = 0;
    double seconds = 1;
};

struct Struck {
    BuiltIn row;
    Modes modes;
    std::vector<Noise> attack;
    Noise late;

    // How the note is played.
    Swing vibrato;
    Swing tremolo;
    Glide glide;
    double bloom = 0; ///< seconds an octave that the upper modes take to build up
};

/// A harmonic that stands out of its tone, or below it.
struct Accent {
    int harmonic;
    double db;
};

/// Several players on one note.
struct Section {
    int players = 1;
    double cents = 0; ///< between the flattest and the sharpest
};

/// The tone passes through others and back to where it began.
struct Sweep {
    double hz = 0; ///< round trips a second
    std::vector<Tone> through;
};

struct Sustained {
    BuiltIn row;
    Tone tone;         ///< stays in place whatever the pitch
    double evenDb = 0; ///< the even harmonics against the odd: far down in a stopped pipe or a square wave
    std::vector<Accent> accents;
    std::vector<Noise> attack;
    Noise late;

    // How the note is played.
    double pitch = 110;    ///< Hz. Low, so that the frames show the tone and not the gaps between harmonics
    double swell = 0.05;   ///< seconds for the upper harmonics to speak
    double breathDb = -36; ///< the late noise against the tone
    Section section;
    Swing vibrato;
    Swing tremolo;
    Glide glide;
    Sweep sweep;

    /// The level of a harmonic before the tone shapes it.
    [[nodiscard]] double sourceDb(int harmonic) const {
        double db = harmonic % 2 == 0 ? evenDb : 0;
        for (const Accent& accent : accents) db += accent.harmonic == harmonic ? accent.db : 0;
        return db;
    }
};

std::vector<Struck> strings();
std::vector<Struck> barsAndBells();
std::vector<Sustained> bowed();
std::vector<Sustained> blown();
std::vector<Sustained> voices();
std::vector<Sustained> basses();
std::vector<Sustained> textures();

} // namespace bodies
