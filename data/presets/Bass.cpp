// Basses: the played sounds first, then the sequenced ones.
#include "data/presets/Blocks.h"
#include "engine/presets/notation/Words.h"

namespace engine::factory {

// A block of bass sounds, where each row gives a name, a number, a list of tags and then the
// settings that differ in kind from row to row. The played row comes first and the sequenced one
// after it; the latter's step string holds 16 entries to match length = 16. Blocks.h must stay
// included, since its extern declaration gives this constexpr object the external linkage kBlocks
// needs.
constexpr Block kBass{Category::Bass, nullptr, {

{"House Organ", 6.6, "House, Organ",
    osc1("Drawn", level = .9, voices = 1, detune = 0, mix = 0, width = 0), cycle("Organ"),
    osc2("Sine", octave = +1, level = .3),
    voice("Mono", sub = .3, pitchEnv = 2, monoLows = "On"),
    filter("Poly 12 LP", 6334, reso = .1, env = .3, drive = .15, keyTrack = 1, velocity = .3),
    filterEnv(decay = 30, sustain = 0), ampEnv(0, 420, .5, 70),
    distortion("Tube", mix = .2, drive = .3, tone = .8), chorus("Jove 4", mix = .15)},

{"Tribal Growl", 1.06, "House, Techno, Pure Synth",
    osc1(level = .8, voices = 3, detune = .15, mix = .4, width = .2), osc2("Saw", octave = 0, level = .28),
    voice("Mono", sub = .45, monoLows = "On"),
    filter("Grit LP", 1270, reso = .3, env = .2, velocity = .3),
    filterEnv(decay = 500, sustain = .3), ampEnv(2, 300, .9, 70),
    sequence("1/16", length = 16, gate = 70, swing = 0), steps("0! . 0 0 . 0! . 3 0! . 0 . 5! . 3 ."),
    morph("Stab", amount = .6, speed = 2, body = .6, strike = .25, grain = .2), imprint("Growl"),
    distortion("Diode", mix = .4, drive = .35)},

}};

} // namespace engine::factory
