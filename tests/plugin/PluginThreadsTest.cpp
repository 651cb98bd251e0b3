/*
 * Plays, sends MIDI and edits one plugin instance from three threads at once, as a host would. The
 * audio thread renders and checks its samples, the MIDI thread sends controllers and program
 * changes, and the main thread edits, saves, restores and idles. The threads share the adapter and
 * the block counter, and both helpers are joined before the mapping is reset.
 */
#include "engine/presets/Presets.h"
#include "host/Host.h"
#include "plugin/FLPlugin.h"
#include "tests/support/FakeSystem.h"
#include "tests/support/Mapping.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using Midi = sdk::MidiMessage;

// The thread sanitizer is the chief judge here.
TEST(PluginThreads, AudioMidiAndTheInterfaceRunTogether) {
    const test::FakeSystem system;
    host::Host host;
    host.load(CreatePlugInstance);
    auto& adapter = static_cast<FLPlugin&>(host.plugin());
    engine::Instrument& sound = adapter.instrument();
    sound.mapKnobs = true;
    const auto project = host.saveState();

    std::atomic<int> blocks = 0;
    {
        const std::jthread audio([&](const std::stop_token& stop) {
            std::vector<float> frames(2 * 256);
            for (int block = 0; !stop.stop_requested(); blocks = ++block) {
                host.noteOn(40 + block % 30, 0.2f);
                // Each key is released six blocks after it was pressed: key 40 starts in block 0
                // and ends in block 6, where (6 + 24) % 30 is 0.
                host.noteOff(40 + (block + 24) % 30);
                std::ranges::fill(frames, 0.0f);
                host.render(frames);
                // A failure here leaves only this thread's function. The main loop notices it
                // through HasFailure() and stops waiting for blocks that will not come.
                ASSERT_TRUE(std::ranges::all_of(frames, [](float sample) { return std::isfinite(sample); }));
                std::this_thread::sleep_for(std::chrono::microseconds(200)); // as a sound card would make it
            }
        });
        const std::jthread midi([&](const std::stop_token& stop) {
            for (int count = 0; !stop.stop_requested(); ++count) {
                // Every fortieth message is a program change, which asks for a preset step while
                // the main thread reads and edits the sound.
                const bool step = count % 40 == 0;
                int message = Midi::of(step ? Midi::Kind::ProgramChange : Midi::Kind::ControlChange,
                                       step ? count / 40 % 128 : 74, count % 128)
                                  .pack();
                adapter.MIDIIn(message);
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        });

        // Runs at least 40 rounds, and longer on a slow machine until 100 blocks are rendered.
        for (int round = 0; round < 40 || (blocks < 100 && !HasFailure()); ++round) {
            const std::string name = sound.name();
            EXPECT_EQ(engine::kPresets[engine::presetNamed(name)].name, name) << "a name is never read half written";
            adapter.playNote(80, round % 2 ? 0.0f : 0.5f);
            adapter.edit(index(engine::Param::ReverbMix), 0.3f);
            controls::choose(round % 2 ? controls::kAutomatic : controls::kStandardNumbers);
            host.idle();
            host.saveState();
            if (round % 5 == 0) host.loadState(project);
            if (round % 7 == 0) adapter.setMulticore(false);
            if (round % 9 == 0) host.send(sdk::PluginMessage::Flush);
        }
    }
    test::forgetMapping();
}

} // namespace
