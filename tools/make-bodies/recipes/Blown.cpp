#include "tools/make-bodies/Models.h"

namespace bodies {

namespace {

/// A trumpet with a stem mute; the hand in front of it moves the one strong resonance.
Tone wah(double hz) {
    return {.slope = -2, .highCut = 1.5 * hz, .formants = {{hz, 17, 0.6}}};
}

/// Brass gets brighter the harder it is blown.
Tone trombone(double highCut) {
    return {.slope = -3, .highCut = highCut, .formants = {{560, 7, 0.9}, {1500, 4, 0.6}}};
}

/// The tongue shapes one sharp formant above a long wooden pipe.
Tone didgeridoo(double tongueHz) {
    return {.slope = -8, .highCut = 2800, .formants = {{0.55 * tongueHz, -7, 0.6}, {tongueHz, 18, 0.4}}};
}

} // namespace

std::vector<Sustained> blown() {
    return {
        // An open pipe and an air jet: a strong fundamental, a soft octave, and breath.
        {.row = BuiltIn::Flute,
         .tone = {.slope = -9, .highCut = 3600, .formants = {{850, 5, 1.2}}},
         .accents = {{1, 9}, {2, 5}},
         .attack = {hiss(900, 5000).dying(0.16)},
         .late = hiss(900, 6000, 6),
         .pitch = 131,
         .swell = 0.09,
         .breathDb = -24,
         .vibrato = {5, 9},
         .tremolo = {5, 0.22}},
        // A cylinder stopped by the reed has odd harmonics; the even ones return only high up.
        {.row = BuiltIn::Clarinet,
         .tone = {.slope = -6, .highCut = 3800, .formants = {{1500, 6, 0.9}, {3100, 3, 0.4}}},
         .evenDb = -13,
         .accents = {{2, -15}, {4, -8}},
         .attack = {hiss(700, 3500).dying(0.1), thump(400, 0.04, -6)},
         .late = hiss(1400, 4500),
         .pitch = 147},
        // A saxophone blown softly with a loose lip: a cone's full series, and as much air as reed.
        {.row = BuiltIn::ReedBreath,
         .tone = {.slope = -5,
                  .highCut = 6000,
                  .formants = {{620, 6, 0.7}, {1150, -5, 0.4}, {1900, 6, 0.5}, {3600, 5, 0.4}}},
         .accents = {{2, 3}},
         .attack = {hiss(1200, 7000).dying(0.4), thump(350, 0.05, -7)},
         .late = hiss(1500, 8000, 13),
         .breathDb = -15,
         .vibrato = {4.6, 16},
         .tremolo = {0.7, 0.25}},
        // Full organ: ranks at the octaves and fifths, a mixture on top, each pipe a hair off the others.
        {.row = BuiltIn::CathedralPipe,
         .tone = {.slope = -7.5, .highCut = 8000},
         .accents = {{1, 9}, {2, 15}, {3, 11}, {4, 19}, {6, 17}, {8, 22}, {12, 19}, {16, 22}, {24, 17}, {32, 18}},
         .attack = {hiss(1600, 5000).dying(0.12), thump(300, 0.2, -5)},
         .late = hiss(150, 2500),
         .pitch = 65.4,
         .swell = 0.12,
         .section = {3, 5}},
        // The bell points away with a hand in it: one broad low formant and little above.
        {.row = BuiltIn::FrenchHorn,
         .tone = {.slope = -5, .lowCut = 210, .highCut = 1250, .formants = {{400, 8, 1}, {780, 3, 0.5}}},
         .attack = {thump(600, 0.09)},
         .late = hiss(250, 1300, -3),
         .pitch = 87.3,
         .swell = 0.14,
         .vibrato = {0.8, 4},
         .tremolo = {0.45, 0.15}},
        // The bell lets the upper harmonics out and keeps the fundamental in.
        {.row = BuiltIn::Trumpet,
         .tone = {.slope = -3.5, .highCut = 4300, .formants = {{1250, 11, 1.1}, {2400, 5, 0.5}}},
         .attack = {click(1400, 0.06), hiss(500, 3000, -6).dying(0.12).crackling(600)},
         .late = hiss(1000, 4500, -8),
         .pitch = 117,
         .swell = 0.07,
         .vibrato = {5.5, 7}},
        // A metal mute swallows the warmth and adds narrow, buzzing resonances.
        {.row = BuiltIn::MutedBrass,
         .tone = {.slope = -2,
                  .highCut = 8000,
                  .formants = {{650, -7, 1}, {1800, 14, 0.45}, {2900, -8, 0.35}, {4400, 11, 0.45}}},
         .attack = {click(3300, 0.07)},
         .late = hiss(2500, 8000, -5),
         .pitch = 117,
         .swell = 0.26,
         .vibrato = {5.2, 10}},
        {.row = BuiltIn::HandWah,
         .tone = wah(1150),
         .attack = {click(1100, 0.08)},
         .late = hiss(600, 3000, -4),
         .pitch = 117,
         .breathDb = -44,
         .sweep = {2.7, {wah(2100), wah(430)}}},
        // A section hits the note hard and lets it drop, darkening as it goes.
        {.row = BuiltIn::FallingBrass,
         .tone = trombone(3800),
         .attack = {click(900, 0.08, -2), hiss(400, 3500, -6).dying(0.25).crackling(450)},
         .late = hiss(500, 3000, -9),
         .pitch = 137,
         .swell = 0.04,
         .section = {3, 12},
         .glide = {-900, 0.65},
         .sweep = {0.75, {trombone(900)}}},
        {.row = BuiltIn::DeepDrone,
         .tone = didgeridoo(1450),
         .evenDb = -8,
         .attack = {thump(330, 0.35, -8)},
         .late = hiss(90, 700, -13),
         .pitch = 65.4,
         .tremolo = {2.2, 0.25},
         .sweep = {0.55, {didgeridoo(2050), didgeridoo(950)}}},
        // Two rotors with ten and twelve ports chop the air a minor third apart, and are cranked up to speed.
        {.row = BuiltIn::HandSiren,
         .tone = {.slope = -7, .highCut = 4200, .formants = {{900, 5, 1}}},
         .accents = {{1, 3}, {5, 15}, {6, 14}, {10, 9}, {12, 9}, {15, 12}, {18, 11}, {25, 8}},
         .attack = {hiss(300, 2500, -11).dying(0.6).crackling(120)},
         .late = hiss(500, 3500, -14),
         .pitch = 58,
         .swell = 0.3,
         .breathDb = -22,
         .glide = {1400, 1.7}},
    };
}

} // namespace bodies
