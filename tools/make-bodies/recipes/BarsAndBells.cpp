#include "tools/make-bodies/Models.h"

namespace bodies {

std::vector<Struck> barsAndBells() {
    return {
        // Rosewood, undercut so that the overtone lies two octaves up, under a yarn mallet.
        {.row = BuiltIn::Marimba,
         .modes = {{1, 0, 2.174}, {4.016, -19.8339, 0.3657}},
         .attack = {thump(900, 0.06), click(2000, 0.015, -12)},
         .late = hiss(300, 1500)},
        // Aluminium tuned 1 : 4 : 10, with the fans turning in the resonators.
        {.row = BuiltIn::Vibraphone,
         .modes = {{1, 0, 8.5}, {2, -38, 3}, {3.998, -9, 3.2}, {6.9, -36, 0.5}, {10.03, -17, 0.9}, {17.6, -30, 0.25}},
         .attack = {thump(1300, 0.045), click(3200, 0.015, -10)},
         .late = hiss(600, 3000),
         .tremolo = {4.6, 0.6}},
        // Plain steel bars keep the overtones of a free bar; the beater is brass.
        {.row = BuiltIn::Glockenspiel,
         .modes = {{1, 0, 5.5}, {2.756, -7, 2.6}, {5.404, -5, 1.5}, {8.933, -10, 0.7}, {13.34, -15, 0.35}},
         .attack = {click(6500, 0.02, -5), thump(1100, 0.04, -17)},
         .late = hiss(5000, 10000, -6)},
        // A xylophone: the overtone tuned to the twelfth, a hard beater, and gone at once.
        {.row = BuiltIn::WoodBars,
         .modes = {{1, 0, 1.05},
                   {3.01, -4, 0.42},
                   {4.62, -21, 0.14},
                   {6.16, -9, 0.2},
                   {8.1, -23, 0.09},
                   {10.29, -15, 0.1},
                   {14.01, -22, 0.06}},
         .attack = {click(2600, 0.03), thump(800, 0.05, -5)},
         .late = hiss(1000, 5000)},
        // A clamped tine with its far-off overtones, a hollow box, the neighbouring tines, and a rattle. A
        // finger flutters over the sound hole.
        {.row = BuiltIn::ThumbPiano,
         .modes = Modes{{1, 0, 2.5},
                        {2, -21, 1.1},
                        {3, -29, 0.6},
                        {5.87, -9, 0.34},
                        {16.4, -19, 0.09},
                        {0.749, -31, 1.6},
                        {1.498, -29, 1.4}} +
                  plateModes(4, {0.45, -13, 0.13}, {4.4, -23, 0.06}),
         .attack = {thump(520, 0.07, -7), click(3600, 0.12, -17).crackling(700)},
         .late = hiss(2500, 8000, -7).crackling(350),
         .tremolo = {3.2, 0.65}},
        // The tongue of a slit drum over its air cavity, in a thick shell that only knocks.
        {.row = BuiltIn::LogDrum,
         .modes = Modes{{1, 0, 0.62}, {0.69, -15, 0.2}, {1.47, -16, 0.26}, {2.03, -12, 0.3}, {2.71, -13, 0.19}} +
                  plateModes(9, {3.2, -17, 0.13}, {13, -33, 0.04}),
         .attack = {thump(380, 0.1), click(1100, 0.03, -8)},
         .late = hiss(120, 800)},
        // A slotted tube that is really a tuning fork: almost a sine, with one clang at the start.
        {.row = BuiltIn::HandChime,
         .modes = {{1, 0, 6.8}, {2, -19, 3.4}, {6.27, -18, 0.8}},
         .attack = {thump(1700, 0.03)},
         .late = hiss(800, 4000)},
        // A hanging tube. Three of its modes lie near 2 : 3 : 4, from which the ear takes the note.
        {.row = BuiltIn::TubularBell,
         .modes = twinned({{2, 0, 7},
                           {2.97, 0, 5.6},
                           {4.09, -1, 4.4},
                           {1.21, -11, 8.5},
                           {5.36, -5, 3.2},
                           {6.76, -8, 2.3},
                           {8.27, -11, 1.6},
                           {0.617, -19, 10},
                           {9.87, -15, 1.1},
                           {11.55, -18, 0.8},
                           {13.3, -22, 0.55},
                           {15.1, -26, 0.4}},
                          12, 1.7, -7) +
                  Modes{{1, -7, 6}, {0.224, -30, 9}},
         .attack = {click(2300, 0.045, -4), thump(650, 0.08, -9)},
         .late = hiss(2500, 7000, -14)},
        // A bossed gong under a padded beater: the boss gives the note, and the rim's shimmer builds up after it.
        {.row = BuiltIn::TempleGong,
         .modes = twinned({{1, 0, 9}, {0.503, -6, 11}, {2.01, -6, 6.5}}, 3, 9, -6) +
                  Modes{{0.77, -15, 6}, {1.41, -11, 6}} + plateModes(24, {1.6, -11, 6.5}, {13.5, -25, 2.4}),
         .attack = {thump(260, 0.3), click(1200, 0.12, -16)},
         .late = hiss(1500, 6500, -5),
         .glide = {-35, 1.5},
         .bloom = 0.28},
        // A sheet of spring steel being flexed: every mode has a partner that it beats against.
        {.row = BuiltIn::WobbleMetal,
         .modes =
             twinned({{1, 0, 4.2}, {1.58, -8, 3.4}, {2.33, -5, 3}, {3.42, -9, 2.3}, {4.87, -12, 1.7}, {6.6, -16, 1.2}},
                     6, 30, -4) +
             Modes{{9.1, -20, 0.7}},
         .attack = {click(3400, 0.09, -8), thump(900, 0.12, -12)},
         .late = hiss(1200, 6000, -21).crackling(1500),
         .vibrato = {5.5, 330},
         .tremolo = {5.5, 0.4}},
    };
}

} // namespace bodies
