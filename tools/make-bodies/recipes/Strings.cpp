#include "tools/make-bodies/Models.h"

namespace bodies {

std::vector<Struck> strings() {
    return {
        // A felt hammer an eighth along stiff wire. The unison strings give a prompt sound and a slow aftersound.
        {.row = BuiltIn::GrandPiano,
         .modes =
             twinned(modesOf({.partials = 24,
                              .stiffness = 0.00031,
                              .hitAt = 0.122,
                              .decay = 5,
                              .damping = 0.065,
                              .pitch = 262,
                              .board = {.slope = -8, .highCut = 4200, .formants = {{800, -4, 0.5}, {1700, 3, 0.9}}}}),
                     6, 1.3, -8, 2.8),
         .attack = {thump(420, 0.22), click(1500, 0.035, -7)},
         .late = hiss(200, 1800)},
        // A fingertip near the middle of a gut string: round, with weak even partials and a long fundamental.
        {.row = BuiltIn::ConcertHarp,
         .modes = modesOf({.partials = 14,
                           .stiffness = 0.00004,
                           .hitAt = 0.43,
                           .decay = 5.5,
                           .damping = 0.6,
                           .pitch = 195,
                           .board = {.slope = -10, .highCut = 2600, .formants = {{420, 5, 0.8}}}}),
         .attack = {thump(600, 0.12), click(1900, 0.03, -12)},
         .late = hiss(150, 1000)},
        // A quill close to the nut of thin brass wire, and the knock of the jack.
        {.row = BuiltIn::Harpsichord,
         .modes = modesOf({.partials = 32,
                           .stiffness = 0.00002,
                           .hitAt = 0.087,
                           .decay = 4.6,
                           .damping = 0.045,
                           .pitch = 262,
                           .board = {.slope = -5.5, .formants = {{650, -3, 0.6}, {3200, 5, 1.4}}}}),
         .attack = {click(4500, 0.04), thump(500, 0.1, -5)},
         .late = hiss(2000, 9000)},
        // Steel under a hard pick in a nasal box; the left hand then pushes the string up a tone.
        {.row = BuiltIn::ZitherBend,
         .modes = modesOf({.partials = 21,
                           .stiffness = 0.00009,
                           .hitAt = 0.19,
                           .decay = 3.6,
                           .damping = 0.14,
                           .pitch = 277,
                           .board = {.slope = -6, .highCut = 5500, .formants = {{1050, 9, 0.6}, {2500, 6, 0.4}}}}),
         .attack = {click(3000, 0.03), thump(700, 0.07, -8)},
         .late = hiss(900, 5000),
         .vibrato = {5.2, 25},
         .glide = {200, 0.7}},
        // A violin string is heavily damped by the finger, and the body's air and wood modes knock along.
        {.row = BuiltIn::Pizzicato,
         .modes = modesOf({.partials = 17,
                           .stiffness = 0.00006,
                           .hitAt = 0.27,
                           .decay = 0.95,
                           .damping = 0.42,
                           .pitch = 261,
                           .board = {.slope = -9,
                                     .highCut = 4000,
                                     .formants = {{480, 6, 0.5}, {1350, -5, 0.5}, {2500, 8, 0.9}}}}) +
                  Modes{{1.09, 3, 0.14}, {1.76, 2, 0.1}, {2.11, 0, 0.09}},
         .attack = {thump(750, 0.13), click(2400, 0.025, -9)},
         .late = hiss(400, 3000)},
        // The side of a finger on a thick string: a strong octave, a quick growl, and a slap on the fingerboard.
        {.row = BuiltIn::UprightBass,
         .modes = modesOf({.partials = 22,
                           .stiffness = 0.00016,
                           .hitAt = 0.21,
                           .decay = 2.1,
                           .damping = 0.3,
                           .pitch = 82.6,
                           .board = {.slope = -11, .highCut = 1500, .formants = {{170, 3, 0.6}, {720, 8, 0.9}}}}),
         .attack = {thump(240, 0.2), click(1700, 0.05, -10).crackling(900)},
         .late = hiss(100, 900)},
    };
}

} // namespace bodies
