// The bounce that keeps the factory sounds under full scale hears them as veltrinox-host plays them.

#include "engine/presets/Presets.h"
#include "engine/sound/Instrument.h"
#include "host/Host.h"
#include "host/Offline.h"
#include "tests/support/Meters.h"
#include "tools/level-sounds/Audition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace tools {
namespace {

using engine::kPresets;

int rowNamed(std::string_view name) {
    for (int row = 1; row < engine::presetCount(); ++row)
        if (kPresets[row].name == name) return row;
    return 0;
}

float peakOf(std::span<const float> frames) {
    float peak = 0;
    for (const float sample : frames) peak = std::max(peak, std::abs(sample));
    return peak;
}

/// veltrinox-host with the plugin loaded and a factory sound brought in as its --program does.
class Programmed : public host::Host {
public:
    Programmed(int row, int rate) {
        load(CreatePlugInstance);
        setSampleRate(rate);
        const auto& order = engine::Instrument::presetOrder();
        stepPresets(int(std::ranges::find(order, row) - order.begin()) + 1);
    }
    ~Programmed() override { unload(); }
    Programmed(const Programmed&) = delete;
    Programmed& operator=(const Programmed&) = delete;

    /// The audition played on, passage after passage, as a user plays it on the host's keyboard.
    float performed() {
        float peak = 0;
        for (const Passage& passage : kAudition) {
            for (const int key : passage.keys) noteOn(key);
            peak = std::max(peak, played(passage.held));
            for (const int key : passage.keys) noteOff(key);
            peak = std::max(peak, played(passage.after));
        }
        return peak;
    }

private:
    float played(double seconds) {
        constexpr std::size_t kBlock = 2 * 512; // samples of the frames a host asks for at a time
        std::vector<float> frames(2 * std::size_t(std::lround(seconds * sampleRate())));
        for (std::size_t at = 0; at < frames.size(); at += kBlock)
            render(std::span(frames).subspan(at, std::min(kBlock, frames.size() - at)));
        return peakOf(frames);
    }
};

// A first row of the browse order and rows further on; struck, sequenced, Morph and reverb-heavy sounds.
TEST(Bounce, HearsWhatTheHostPlays) {
    for (const char* name : {"Night Drive", "Rubber Ball", "Trance Comp", "Guitar Mute Clean", "Thumb Piano Morph"}) {
        const int row = rowNamed(name);
        ASSERT_NE(row, 0) << name;
        const float volume = kPresets[row].volume;
        for (const int rate : {44100, 48000}) {
            SCOPED_TRACE(testing::Message() << name << " at " << rate << " Hz");
            EXPECT_NEAR(test::decibels(performancePeak(row, volume, rate)),
                        test::decibels(Programmed(row, rate).performed()), 0.01);
            const Passage& chord = kAudition[1];
            Programmed rendering(row, rate);
            EXPECT_NEAR(test::decibels(renderPeak(row, volume, rate, chord.keys, chord.render)),
                        test::decibels(peakOf(host::renderChord(rendering, chord.keys, chord.render))), 0.01);
            // A struck key alone, whose file ends half a second on: its strike and where its key goes up.
            for (const Take& take : std::span(kTakes).last(3)) {
                Programmed fresh(row, rate);
                EXPECT_NEAR(test::decibels(renderPeak(row, volume, rate, take.keys, take.seconds)),
                            test::decibels(peakOf(host::renderChord(fresh, take.keys, take.seconds))), 0.01)
                    << "key " << take.keys[0];
            }
        }
    }
}

} // namespace
} // namespace tools
