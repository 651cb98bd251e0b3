/*
 * Finds the group a parameter passes with by looking it up in a fixed table of parameter ranges,
 * and answers NeverCopied for one that no range holds.
 */
#include "engine/generator/Groups.h"

namespace engine {
namespace {

struct Run {
    Part part;
    Param first;
    Param last = first;
};

// Each run covers a stretch of Param's own order, so a parameter added to the enum inside a run
// silently joins that group, and reordering the enum changes the groups.
constexpr Run kRuns[] = {
    {Part::Oscillators, Param::Osc1Wave, Param::Drift},
    {Part::Oscillators, Param::Osc1Voices, Param::UnisonBassFocus},
    {Part::Oscillators, Param::Osc3Wave, Param::Osc3Pan},
    {Part::Oscillators, Param::Osc1Invert, Param::Osc3Invert},
    {Part::Filter, Param::FilterType, Param::FilterRelease},
    {Part::Filter, Param::EnvelopeToPitch},
    {Part::Filter, Param::VelocityToFilter},
    {Part::Filter, Param::FilterDriveType},
    {Part::Amplifier, Param::Glide},
    {Part::Amplifier, Param::AmpAttack, Param::AmpRelease},
    {Part::Amplifier, Param::VoiceMode},
    {Part::Modulation, Param::LfoWave, Param::LfoToPulseWidth},
    {Part::Modulation, Param::LfoSync},
    {Part::Modulation, Param::FilterLfo, Param::Lfo3AmountB},
    {Part::Effects, Param::DistortionType, Param::ReverbMix},
    {Part::Effects, Param::MonoLows},
    {Part::Effects, Param::CompPush, Param::CompHighGain},
    {Part::Effects, Param::DistortionTone, Param::ReverbAir},
    {Part::Effects, Param::PhaserPan},
    {Part::Effects, Param::Eq, Param::EqHighCut},
    {Part::Sequencer, Param::Sequencer, Param::SequencerSwing},
    {Part::Sequencer, Param::SequencerKeys, Param::SequencerFitChord},
    {Part::Sequencer, Param::SequencerMode, Param::ArpHold},
    {Part::Morph, Param::MorphMode, Param::MorphSmooth},
    {Part::Morph, Param::MorphBody, Param::MorphGrain},
};

} // namespace

// Searches from the top and the first match wins, so if two runs overlapped, the earlier one would
// decide.
Part partOf(Param p) {
    for (const Run& run : kRuns)
        if (within(p, run.first, run.last)) return run.part;
    return Part::NeverCopied;
}

} // namespace engine
