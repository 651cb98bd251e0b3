// Chords, keys and stabs: the played sounds first, then the sequenced ones.
#include "data/presets/Blocks.h"
#include "engine/presets/notation/Words.h"

namespace engine::factory {

// The block of Category::Synth sounds, placed third in kBlocks. Its one row is played, not
// sequenced, and names no voice mode, where the bass rows pass "Mono" or "Legato". All three
// compressor bands get the same ratio of 2.
constexpr Block kSynth{Category::Synth, nullptr, {

{"Reverb Crusher", 2.3, "Techno, Supersaw",
    osc1(level = .8, voices = 5, detune = .3, mix = .8, width = 1),
    osc2("Saw", octave = +1, level = .3, voices = 3, detune = .3),
    voice(monoLows = "On"),
    filter("State LP", 5200, reso = .12, env = .15, drive = .15, keyTrack = .45, velocity = .3, highPass = 130),
    filterEnv(decay = 400, sustain = .4), ampEnv(1, 600, .6, 200),
    reverb(mix = .35, size = .7, decay = 2.2, air = .5), distortion("Bitcrush", mix = .45, drive = .4, tone = .55),
    comp(mix = .6, push = 2, knee = 12, output = 2), compLow(ratio = 2), compMid(ratio = 2), compHigh(ratio = 2),
    chain("RDPCEQX")},

}};

} // namespace engine::factory
