// Drum and bass basses: the played sounds first, then the sequenced ones.
#include "data/presets/Blocks.h"
#include "engine/presets/notation/Words.h"

namespace engine::factory {

// A second block in Category::Bass, set apart from kBass by its "DNB" argument and listed right
// after it in kBlocks. Its one row is a played sound, with two detuned oscillators: the second's
// .336 is 0.8 of the first's .42.
constexpr Block kBassDnb{Category::Bass, "DNB", {

{"Concrete Reese", 8.9, "Drum & Bass, Supersaw",
    osc1(level = .7, voices = 5, detune = .42, mix = .9, width = .55),
    osc2("Saw", octave = 0, level = .5, voices = 2, detune = .336),
    voice("Legato", glide = 35, drift = .1, sub = .5, monoLows = "On"),
    filter("Thick 24 LP", 468, reso = .35, env = .12, drive = .7, driveType = "Bite", keyTrack = .45, velocity = .3),
    filterEnv(decay = 450, sustain = .35), ampEnv(2, 900, 1, 110),
    lfo2("Triangle", "Cutoff", .2, rate = .13),
    distortion("Overdrive", mix = .3, drive = .5, tone = .55),
    phaser(mix = .3, rate = .11, depth = .75, feedback = .5)},

}};

} // namespace engine::factory
