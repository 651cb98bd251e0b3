#include "tools/make-bodies/Models.h"

namespace bodies {

std::vector<Sustained> voices() {
    using enum Vowel;
    constexpr Throat kChoir{.size = 0.96, .slope = -7.5, .blur = 1.7};
    constexpr Throat kSpeaker{.size = 1, .slope = -5};
    constexpr Throat kBeast{.size = 1.3, .slope = -2.5, .blur = 1.2};

    // A trained voice gathers its upper formants into a ring that carries over an orchestra.
    Tone tenor = sung(Aah, {.size = 1.06, .slope = -5, .blur = 0.8});
    tenor.formants = {{2850, 7, 0.4}};
    Tone basso = sung(Ooh, {.size = 1.14, .slope = -4});
    basso.formants = {{2400, 10, 0.5}};

    return {
        {.row = BuiltIn::ChoirAah,
         .tone = sung(Aah, kChoir),
         .attack = {whispered(Aah, 0.96, -12).dying(0.5)},
         .late = whispered(Aah, 0.96, -15),
         .swell = 0.2,
         .breathDb = -30,
         .section = {6, 24},
         .vibrato = {5.3, 18}},
        {.row = BuiltIn::ChoirOoh,
         .tone = sung(Ooh, {.size = 0.88, .slope = -6, .blur = 1.7}),
         .attack = {whispered(Ooh, 0.88, 0).dying(0.45)},
         .late = whispered(Ooh, 0.88, -11),
         .swell = 0.25,
         .breathDb = -30,
         .section = {6, 20},
         .vibrato = {5, 14}},
        // Trebles: small throats, little vibrato, and a halo of air.
        {.row = BuiltIn::AngelEeh,
         .tone = sung(Eeh, {.size = 0.82, .slope = -4, .blur = 1.3}),
         .attack = {hiss(3500, 9000, -3).dying(0.5)},
         .late = hiss(3000, 9000, -8),
         .pitch = 147,
         .swell = 0.3,
         .breathDb = -30,
         .section = {4, 14},
         .vibrato = {5.8, 10}},
        {.row = BuiltIn::SoloAah,
         .tone = tenor,
         .attack = {whispered(Aah, 1.06, -4).dying(0.14)},
         .late = whispered(Aah, 1.06, -21),
         .pitch = 131,
         .swell = 0.1,
         .vibrato = {5.6, 45}},
        // The folds never quite close: a strong fundamental, few overtones, and a great deal of air.
        {.row = BuiltIn::BreathyAah,
         .tone = sung(Aah, {.size = 0.85, .slope = -11, .blur = 2.2}),
         .accents = {{1, 3}},
         .attack = {whispered(Aah, 0.85, -5).dying(0.7)},
         .late = whispered(Aah, 0.85, -5),
         .swell = 0.3,
         .breathDb = -11,
         .vibrato = {4.6, 12}},
        {.row = BuiltIn::BassOoh,
         .tone = basso,
         .attack = {whispered(Oh, 1.14, -3).dying(0.25).crackling(70)},
         .late = whispered(Ooh, 1.14, -17),
         .pitch = 65.4,
         .swell = 0.15,
         .vibrato = {4.8, 22}},
        // Lips closed: the nose gives one low resonance, and the shut mouth takes a notch out above it.
        {.row = BuiltIn::Hum,
         .tone = {.slope = -11,
                  .highCut = 3000,
                  .formants = {{250, 9, 0.8}, {800, -13, 0.6}, {1250, 5, 0.3}, {2250, 10, 0.4}}},
         .attack = {thump(450, 0.2)},
         .late = hiss(200, 1200),
         .swell = 0.12,
         .vibrato = {4.9, 10}},
        {.row = BuiltIn::VowelWalk,
         .tone = sung(Eh, kSpeaker),
         .attack = {whispered(Eh, 1, 0).dying(0.15)},
         .late = whispered(Eh, 1, -5),
         .pitch = 98,
         .breathDb = -44,
         .vibrato = {5, 8},
         .sweep = {1,
                   {sung(Ooh, kSpeaker), sung(Aah, kSpeaker), sung(Eeh, kSpeaker), sung(Oh, kSpeaker),
                    sung(Eeh, kSpeaker), sung(Aah, kSpeaker)}}},
        // A huge pressed throat with the false folds flapping, chewing on its vowels.
        {.row = BuiltIn::Growl,
         .tone = sung(Aah, kBeast),
         .evenDb = -4,
         .attack = {whispered(Aah, 1.3, -6).dying(0.4).crackling(160)},
         .late = whispered(Oh, 1.3, -6).crackling(220),
         .pitch = 55,
         .breathDb = -28,
         .tremolo = {27, 0.45},
         .sweep = {1.5, {sung(Ooh, kBeast), sung(Eh, kBeast), sung(Ooh, kBeast)}}},
    };
}

} // namespace bodies
