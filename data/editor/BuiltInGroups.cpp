/*
 * Sorts the built-in sounds under captions and hands out one shared table, its groups and their
 * members in the order written here.
 */
#include "editor/pages/BuiltInGroups.h"

namespace editor {

const std::vector<BuiltInGroup>& builtInGroups() {
    using enum engine::BuiltIn;
    // Built once, on the first call, even if several threads make it together. It lives until the
    // program ends, so callers may keep the reference.
    static const std::vector<BuiltInGroup> groups{
        {L"Strings and keys", {GrandPiano, Harpsichord, ConcertHarp, ZitherBend, Pizzicato, UprightBass}},
        {L"Mallets and bells",
         {Marimba, Vibraphone, Glockenspiel, TubularBell, HandChime, WoodBars, ThumbPiano, LogDrum, TempleGong}},
        {L"Bowed and blown",
         {Violins, Cellos, BowedShiver, BowedVibes, WineGlass, Flute, Clarinet, ReedBreath, FrenchHorn, Trumpet,
          MutedBrass, CathedralPipe}},
        {L"Unusual", {DeepDrone, Growl, HandWah, FallingBrass, WobbleMetal, HandSiren}},
        {L"Textures", {TapeWarmth, VinylDust, GrainCloud, TubeGlow, SoftAir, AnalogDrift}},
        {L"Drum & Bass", {ReeseTear, NeuroGrind, HooverRasp, TalkingBass, MetalSnarl, LiquidRound, Foghorn}},
        {L"Voices", {ChoirAah, ChoirOoh, AngelEeh, SoloAah, BassOoh, VowelWalk, Hum, BreathyAah}},
    };
    return groups;
}

} // namespace editor
