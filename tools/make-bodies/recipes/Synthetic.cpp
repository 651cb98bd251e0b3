#include "tools/make-bodies/Models.h"

namespace bodies {

namespace {

/// Two saws beating, driven until they tear; notches wander through them.
Tone reese(double notchHz) {
    return {.slope = -4,
            .highCut = 4500,
            .formants = {{notchHz, -17, 0.45}, {3 * notchHz, -15, 0.35}, {2 * notchHz, 4, 0.5}}};
}

/// Distortion between moving band-pass and notch filters.
Tone neuro(double peakHz, double notchHz, double highCut) {
    return {
        .slope = -4, .highCut = highCut, .formants = {{peakHz, 15, 0.4}, {notchHz, -20, 0.6}, {2.7 * peakHz, 11, 0.3}}};
}

/// A short comb filter, whose teeth ring like sheet metal.
Tone comb(double hz) {
    return {
        .slope = -4.5,
        .highCut = 7500,
        .formants = {
            {hz, 13, 0.2}, {1.5 * hz, -9, 0.3}, {2.13 * hz, 15, 0.16}, {3.41 * hz, 16, 0.14}, {5.2 * hz, 13, 0.14}}};
}

Tone lowPassed(double hz, double resonanceDb) {
    return {.slope = -6, .highCut = hz, .formants = {{hz, resonanceDb, 0.5}}};
}

/// Three clusters of grains glinting in a soft bed.
Tone glints(double low, double middle, double high) {
    return {.slope = -6, .highCut = 9000, .formants = {{low, 8, 0.3}, {middle, 11, 0.25}, {high, 13, 0.25}}};
}

} // namespace

std::vector<Sustained> basses() {
    using enum Vowel;
    constexpr Throat kTalkBox{.size = 1.12, .slope = -4, .blur = 0.6};
    return {
        {.row = BuiltIn::ReeseTear,
         .tone = reese(520),
         .attack = {click(2000, 0.05)},
         .late = hiss(1500, 7000).crackling(1200),
         .pitch = 55,
         .section = {2, 22},
         .sweep = {0.45, {reese(1250), reese(300)}}},
        {.row = BuiltIn::NeuroGrind,
         .tone = neuro(800, 1400, 6500),
         .evenDb = -5,
         .attack = {click(3800, 0.06), thump(200, 0.1, -3)},
         .late = hiss(1200, 8000, -3).crackling(500),
         .pitch = 49,
         .breathDb = -40,
         .sweep = {1.45, {neuro(260, 1000, 1300), neuro(1700, 500, 9000), neuro(400, 2600, 2000)}}},
        // Pulse-width-modulated saws in three octaves through a thick chorus, scooping up to the note.
        {.row = BuiltIn::HooverRasp,
         .tone = {.slope = -4.5, .highCut = 7500, .formants = {{950, -6, 0.5}, {2300, 7, 1.1}}},
         .evenDb = 5,
         .accents = {{4, 3}, {8, 3}},
         .attack = {hiss(900, 7000, -5).dying(0.3)},
         .late = hiss(1500, 6500, -7).crackling(4000),
         .pitch = 55,
         .breathDb = -26,
         .section = {5, 55},
         .vibrato = {5.5, 20},
         .glide = {500, 0.3}},
        // A square wave through a talk box that says "yoy".
        {.row = BuiltIn::TalkingBass,
         .tone = sung(Oh, kTalkBox),
         .evenDb = -9,
         .attack = {click(900, 0.04)},
         .late = whispered(Oh, 1.12, 0),
         .pitch = 55,
         .breathDb = -50,
         .sweep = {2.6, {sung(Eeh, kTalkBox)}}},
        {.row = BuiltIn::MetalSnarl,
         .tone = comb(920),
         .attack = {click(4200, 0.12, -7).crackling(2000)},
         .late = hiss(2000, 7500, -10).crackling(800),
         .pitch = 55,
         .breathDb = -28,
         .tremolo = {33, 0.3},
         .sweep = {0.7, {comb(640)}}},
        // A warm sub with the filter barely breathing.
        {.row = BuiltIn::LiquidRound,
         .tone = lowPassed(260, 3),
         .evenDb = -3,
         .attack = {thump(220, 0.08)},
         .late = hiss(80, 500),
         .pitch = 55,
         .breathDb = -50,
         .sweep = {0.5, {lowPassed(520, 5)}}},
        // An air piston in a huge horn: the blast is in the second to fourth harmonics.
        {.row = BuiltIn::Foghorn,
         .tone = {.slope = -3, .highCut = 1100, .formants = {{330, 9, 0.8}, {640, 5, 0.4}}},
         .attack = {thump(500, 0.4)},
         .late = hiss(150, 1400).crackling(600),
         .pitch = 58,
         .swell = 0.35,
         .breathDb = -26,
         .section = {2, 9}},
    };
}

std::vector<Sustained> textures() {
    return {
        // Saturation adds odd harmonics, the head adds a bump and loses the top, the capstan wanders.
        {.row = BuiltIn::TapeWarmth,
         .tone = {.slope = -7.5, .highCut = 4200, .formants = {{140, 5, 1}, {3000, -3, 1}}},
         .evenDb = -5,
         .attack = {thump(280, 0.12), hiss(2000, 8000, -12).dying(0.4)},
         .late = {.colour = {.lowCut = 1200, .highCut = 9000}},
         .breathDb = -38,
         .vibrato = {0.9, 14},
         .tremolo = {7.3, 0.06}},
        // A worn record: only the middle is left, and the dust ticks by at 33 turns a minute.
        {.row = BuiltIn::VinylDust,
         .tone = {.slope = -7, .lowCut = 200, .highCut = 2400, .formants = {{1000, 5, 1.2}}},
         .attack = {thump(180, 0.2), click(2800, 0.4, -4).crackling(60)},
         .late = hiss(700, 7000).crackling(45),
         .breathDb = -26,
         .vibrato = {0.555, 16}},
        {.row = BuiltIn::GrainCloud,
         .tone = glints(1050, 2090, 4190),
         .attack = {hiss(1500, 9000).dying(0.6).crackling(150)},
         .late = hiss(1000, 9000, 12).crackling(400),
         .swell = 0.3,
         .breathDb = -26,
         .section = {3, 16},
         .sweep = {0.5,
                   {glints(520, 3140, 6280), glints(790, 1570, 5230), glints(390, 2620, 7850),
                    glints(1310, 1830, 3660)}}},
        // A valve clips one side first, which gives even harmonics; behind it, the transformer's low murmur.
        {.row = BuiltIn::TubeGlow,
         .tone = {.slope = -9.5, .highCut = 3000, .formants = {{600, 3, 1.5}}},
         .evenDb = 7,
         .attack = {thump(700, 0.1)},
         .late = hiss(60, 450, -2),
         .swell = 0.25,
         .tremolo = {0.4, 0.12}},
        // A scooped, gentle tone under a sheen of air.
        {.row = BuiltIn::SoftAir,
         .tone = {.slope = -10, .formants = {{1100, -8, 1.4}, {5200, 14, 1.2}}},
         .attack = {hiss(2500, 10000, -5).dying(0.9)},
         .late = hiss(3000, 10000, -4),
         .swell = 0.4,
         .breathDb = -17,
         .section = {3, 9},
         .tremolo = {0.35, 0.2}},
        // Two oscillators that will not stay in tune, and a filter that will not stay put.
        {.row = BuiltIn::AnalogDrift,
         .tone = lowPassed(1900, 8),
         .attack = {click(1300, 0.02)},
         .late = hiss(300, 5000),
         .pitch = 82.4,
         .section = {2, 7},
         .vibrato = {0.3, 6},
         .sweep = {0.3, {lowPassed(1100, 7), lowPassed(3000, 7)}}},
    };
}

} // namespace bodies
