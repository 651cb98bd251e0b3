#pragma once

#include "engine/dsp/Stereo.h"
#include "engine/effects/Chorus.h"
#include "engine/effects/Compressor.h"
#include "engine/effects/Delay.h"
#include "engine/effects/Distortion.h"
#include "engine/effects/DistortionCurves.h"
#include "engine/effects/Equalizer.h"
#include "engine/effects/FxOrder.h"
#include "engine/effects/Phaser.h"
#include "engine/effects/Reverb.h"

#include <array>

namespace engine {

struct Patch;

/// The master effect chain: seven units run on the summed voices in the order the sound sets.
///
/// Each unit has a mix level that follows its parameter over 10 ms. At level 0 the unit is skipped and its tail
/// waits, frozen, until it runs again. A new order takes over at the bottom of a 5 ms dip of the whole output.
///
/// Other threads may use `order` and the compressor's atomics; everything else belongs to whoever is rendering.
class Effects {
public:
    FxOrderWord order;
    Compressor compressor;

    /// Sizes the delay lines and silences the chain. Must precede `process`, and is the only call that allocates.
    void prepare(double rate);

    /// Drops every tail. The order, the mix levels, the LFO phases and the meters stay.
    void flush();

    /// Takes the requested order without a dip: for when nothing has sounded for a while.
    void installOrder();

    /// Runs one control chunk of 1 to 16 samples in place. `tempo` is in beats per minute.
    void process(StereoSpan chunk, const Patch& patch, double tempo);

    /// One unit alone on one chunk, at a mix level of 0..1.
    void distort(StereoSpan chunk, const Patch& patch, float mix);
    void phase(StereoSpan chunk, const Patch& patch, float mix);
    void chorus(StereoSpan chunk, const Patch& patch, float mix);
    void delay(StereoSpan chunk, const Patch& patch, float mix, double tempo);
    void reverb(StereoSpan chunk, const Patch& patch, float mix);
    void compress(StereoSpan chunk, const Patch& patch, float mix);
    void equalize(StereoSpan chunk, const Patch& patch, float mix);

    /// The distortion's transfer curves, their antiderivatives, and the picture the editor draws of them.
    static float shape(DistortionType kind, float y) { return curves::shape(kind, y); }
    static double shapeF(DistortionType kind, double y) { return curves::shapeF(kind, y); }
    static float curveAt(DistortionType kind, float drive, float x) { return curves::picture(kind, drive, x); }

private:
    float& level(Effect effect) { return levels[static_cast<std::size_t>(effect)]; }

    void followMixes(const Patch& patch, float elapsed);
    void run(Effect effect, StereoSpan chunk, const Patch& patch, double tempo);
    void heal(Effect effect, StereoSpan chunk);
    void dipTowards(const FxOrder& requested, StereoSpan chunk);

    float sampleRate = 44100.0f;
    std::array<float, kEffectCount> levels{};
    FxOrder current = kFxDefault;
    /// How far into the order dip the output is, in samples: 0 at full gain. Counted in samples, so that the dip
    /// lasts the whole chunks it should at any rate.
    float dipSamples = 0.0f;

    Distortion distortionUnit;
    Phaser phaserUnit;
    Chorus chorusUnit;
    Delay delayUnit;
    Reverb reverbUnit;
    Equalizer equalizerUnit;
};

} // namespace engine
