#include "tools/make-bodies/Models.h"

namespace bodies {

std::vector<Sustained> bowed() {
    return {
        // A bowed string is a saw. The violin is in its body: wood modes, a nasal dip, and the bridge's hill.
        {.row = BuiltIn::Violins,
         .tone = {.slope = -6,
                  .lowCut = 240,
                  .highCut = 5600,
                  .formants = {{480, 5, 0.5}, {1450, -7, 0.45}, {2700, 10, 0.9}}},
         .attack = {hiss(1500, 6000).dying(0.3).crackling(2500)},
         .late = hiss(1800, 7000),
         .swell = 0.18,
         .section = {5, 18},
         .vibrato = {5.9, 14}},
        // The same an octave and a half down, with a woody hollow under the bridge's hill.
        {.row = BuiltIn::Cellos,
         .tone = {.slope = -6.5,
                  .highCut = 3400,
                  .formants = {{200, 5, 0.6}, {560, 5, 0.4}, {950, -8, 0.45}, {1600, 9, 0.7}}},
         .attack = {hiss(500, 3200, -4).dying(0.25).crackling(900), thump(260, 0.15, -8)},
         .late = hiss(700, 3800, -2),
         .pitch = 65.4,
         .swell = 0.22,
         .section = {4, 14},
         .vibrato = {5.1, 12}},
        // Fast short strokes right at the bridge: a thin fundamental under glassy overtones.
        {.row = BuiltIn::BowedShiver,
         .tone = {.slope = -3, .highCut = 5200, .formants = {{420, -5, 1}, {1150, 7, 0.35}, {2900, 8, 0.5}}},
         .accents = {{5, 5}, {9, 5}, {13, 4}},
         .attack = {hiss(2200, 8000).dying(0.2).crackling(1400)},
         .late = hiss(2000, 8500).crackling(3000),
         .pitch = 73.4,
         .breathDb = -22,
         .tremolo = {12.5, 0.6}},
        // A bow on the end of a vibraphone bar locks its 1 : 4 : 10 overtones to the harmonics.
        {.row = BuiltIn::BowedVibes,
         .tone = {.slope = -9, .highCut = 7000},
         .accents = {{1, 20}, {4, 26}, {10, 24}, {18, 14}},
         .attack = {hiss(2500, 8000).dying(0.5)},
         .late = hiss(3000, 9000),
         .pitch = 196,
         .swell = 0.5,
         .breathDb = -28,
         .tremolo = {3.1, 0.25}},
        // A wet finger circling the rim: nearly a sine, which beats as the finger goes round.
        {.row = BuiltIn::WineGlass,
         .tone = {.slope = -5, .formants = {{2200, 5, 0.5}}},
         .evenDb = -4,
         .accents = {{1, 17}, {3, 3}},
         .attack = {hiss(1200, 4500).dying(0.35).crackling(300)},
         .late = hiss(1500, 5000).crackling(500),
         .pitch = 184,
         .swell = 0.4,
         .breathDb = -30,
         .tremolo = {1.9, 0.35}},
    };
}

} // namespace bodies
