// The built plugin in a host that does everything at once. A mixing thread plays several instances while the main
// thread automates, restores, reconfigures and replaces them and works their editors in a real window.
//
// The threads keep in step through relaxed counters alone, which order nothing: whatever the plugin does not guard
// itself is a race to the thread sanitizer.
#include "editor/layout/Layout.h"
#include "engine/dsp/Rng.h"
#include "engine/presets/Presets.h"
#include "engine/sound/Instrument.h"
#include "host/Host.h"
#include "host/MemoryStream.h"
#include "plugin/HostFormats.h"
#include "tests/support/Meters.h"
#include "tests/support/Sanitized.h"
#include "tests/support/Screen.h"

#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace test {
namespace {

using editor::Button;
using engine::Param;
using sdk::PluginMessage;
using Midi = sdk::MidiMessage;

constexpr int kRounds = kSanitized ? 60 : 120;
// A sanitizer looks for races where the threads meet, between turns; within a turn it only makes the sound slower to
// render, so fewer turns a round keep its time well inside the limit.
constexpr int kTurnsPerRound = kSanitized ? 2 : 4;
constexpr int kLongestBuffer = 8192;
constexpr std::array kRates{8000, 11025, 22050, 44100, 48000, 88200, 96000, 192000};

/// VELTRINOX_TORTURE_SEED tries another course of events.
std::uint32_t seed() {
    const char* chosen = std::getenv("VELTRINOX_TORTURE_SEED");
    return chosen ? std::strtoul(chosen, nullptr, 10) : 1;
}

struct Dice {
    engine::Rng rng;

    int below(int count) { return static_cast<int>(rng.next() % count); }
    bool oneIn(int count) { return below(count) == 0; }
    template <class Table> auto pick(const Table& table) { return table[below(static_cast<int>(table.size()))]; }
};

/// An instance, and an account of its voices.
class Channel : public host::Host {
public:
    Channel(host::Factory factory, Kill when) : Host(when) { load(factory); }
    ~Channel() override { unload(); }

    /// While `oddGains` is set, the gains answer is a value no host should give. Any thread may ask for gains.
    void ComputeGains(float& left, float& right, float pan, float volume) override {
        Host::ComputeGains(left, right, pan, volume);
        if (oddGains.load(std::memory_order_relaxed)) left = right = oddGain.load(std::memory_order_relaxed);
    }
    std::atomic<bool> oddGains = false;
    std::atomic<float> oddGain = 0;

    void EndVoice(TVoiceTag tag, int killHandle) override {
        EXPECT_EQ(living.erase(tag), 1u) << "voice " << tag << " was ended twice, or never began";
        Host::EndVoice(tag, killHandle);
    }

    void press(int key, float velocity, float pan) {
        if (const TVoiceTag tag = noteOn(key, velocity, pan)) living[tag] = key;
    }
    void releaseAny(Dice& dice) {
        if (!living.empty()) noteOff(std::next(living.begin(), dice.below(static_cast<int>(living.size())))->second);
    }

    Signal listen(int frames) {
        Signal buffer(2 * frames);
        render(buffer);
        EXPECT_TRUE(std::ranges::all_of(buffer, [](float sample) { return std::isfinite(sample); }));
        return buffer;
    }

    void set(Param param, int value) { plugin().ProcessParam(index(param), value, sdk::kSetValue); }

    /// Lets go of every key and of whatever may rightly hold a note. Then all voices must end, and the sound too.
    void expectToFallSilent() {
        listen(1); // takes a preset step that is still pending
        for (const Param param :
             {Param::ArpHold, Param::AmpRelease, Param::MorphMode, Param::MorphBody, Param::DelayMix, Param::ReverbMix,
              Param::PhaserMix, Param::ChorusMix, Param::CompMix})
            set(param, 0);
        set(Param::ShapeLength, sdk::kParamScale / 2);
        set(Param::ShapeSpace, sdk::kParamScale / 2);
        setTempo(240); // an arpeggiated note lasts to the end of its step
        oddGains = false;
        bend(0);
        for (int key = 0; key < 128; ++key) noteOff(key);
        for (const auto& [tag, key] : std::map(living)) noteOff(key);

        constexpr double kSilence = 1e-4;
        double level = 1;
        for (int buffers = 0; buffers < 1000 && (!living.empty() || level > kSilence); ++buffers)
            level = peak(listen(1024));
        EXPECT_EQ(living.size(), 0u) << "voices were never ended";
        EXPECT_LE(level, kSilence) << "a note is stuck";
    }

private:
    std::map<TVoiceTag, int> living; ///< the key of each voice that has begun and not been ended
};

/// A factory sound under a phrase. Only a project can switch the phrase player on.
engine::Bytes phraseProject(Dice& dice) {
    const auto sound = std::make_unique<engine::Instrument>();
    sound->loadPreset(dice.below(engine::presetCount()));
    sound->mapKnobs = true;
    sound->phrases.publish({.on = 1, .phrase = dice.below(engine::kChopCount), .flair = dice.below(2)});
    host::MemoryStream stream;
    plugin::writeState(stream, sound->save());
    return stream.bytes;
}

/// Values far outside anything a host should send, each of which may spoil its own note and nothing else.
constexpr std::array kAbsurdKeys{-1000000, -1000, 464, 1000, 1000000};
constexpr std::array kAbsurdLevels{NAN, INFINITY, -INFINITY, 1e30f, -1e30f};
constexpr std::array kAbsurdBends{NAN, INFINITY, -INFINITY, 1e30f, 94000.0f};
constexpr std::array kAbsurdTempos{1e25, 1e30, 3e38, 1e300};

void playSomething(Channel& channel, Dice& dice) {
    for (int notes = dice.oneIn(24) ? 60 : dice.below(4); notes > 0; --notes)
        channel.press(dice.below(128), dice.rng.unit(), dice.rng.bipolar());
    if (dice.oneIn(6)) channel.press(dice.pick(kAbsurdKeys), dice.rng.unit(), dice.rng.bipolar());
    if (dice.oneIn(6)) channel.press(dice.below(128), dice.pick(kAbsurdLevels), dice.pick(kAbsurdLevels));
    for (int notes = dice.below(8); notes > 0; --notes) channel.releaseAny(dice);
    if (dice.oneIn(3)) channel.bend(dice.oneIn(4) ? dice.pick(kAbsurdBends) : 4800 * dice.rng.bipolar());
    if (dice.oneIn(8)) channel.setTempo(dice.oneIn(3) ? dice.pick(kAbsurdTempos) : 10 + dice.below(990));
    channel.oddGain = dice.pick(kAbsurdLevels);
    channel.oddGains = dice.oneIn(10);
    if (dice.oneIn(12)) channel.midi(Midi::of(Midi::Kind::ProgramChange, dice.below(128)));
    for (const int controller : {1, dice.below(128)})
        channel.midi(Midi::of(Midi::Kind::ControlChange, controller, dice.below(128)));

    // Every order of size is as likely as the next, and the limits come up often.
    const int longest = kLongestBuffer >> dice.below(14);
    channel.listen(dice.oneIn(4) ? longest : dice.below(longest));
}

class Torture : public testing::Test {
protected:
    /// A host takes an instance out of its mix before it destroys it. Only then does the main thread take the lock.
    struct Seat {
        std::mutex inTheMix;
        std::unique_ptr<Channel> channel;
    };

    void mix(const std::stop_token& stop) {
        Dice own{engine::Rng::warmedUp(~seed() << 1)};
        for (int turn = 0; !stop.stop_requested();) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (turn >= turnsAllowed.load(std::memory_order_relaxed)) continue;
            for (Seat& seat : seats) {
                const std::lock_guard guard(seat.inTheMix);
                playSomething(*seat.channel, own);
            }
            turnsDone.store(++turn, std::memory_order_relaxed);
        }
    }

    /// Meddles for as long as the mixing thread takes over its turns.
    void playRound() {
        const int goal = turnsAllowed.fetch_add(kTurnsPerRound, std::memory_order_relaxed) + kTurnsPerRound;
        Seat& seat = seats[dice.below(seats.size())];
        if (dice.oneIn(12)) replace(seat);
        Channel& channel = *seat.channel;
        if (dice.oneIn(6)) toggleEditor(channel);
        if (edited && dice.oneIn(2)) clickSomething();
        reconfigure(channel);
        automateAll(channel);
        ASSERT_TRUE(screen.waitUntil([&] {
            channel.idle();
            return turnsDone.load(std::memory_order_relaxed) >= goal;
        }));
    }

    void automateAll(Channel& channel) {
        const bool extremes = dice.oneIn(3);
        for (const Param param : engine::kAllParams) {
            const int value = extremes ? dice.below(2) * sdk::kParamScale : dice.below(sdk::kParamScale + 1);
            channel.plugin().ProcessParam(index(param), value, sdk::kSetValue | sdk::kShowHint);
        }
    }

    void reconfigure(Channel& channel) {
        if (dice.oneIn(3)) channel.send(PluginMessage::SetSampleRate, 0, dice.pick(kRates));
        if (dice.oneIn(4)) channel.setPlaying(dice.oneIn(2));
        if (dice.oneIn(8)) channel.send(PluginMessage::Flush);
        if (dice.oneIn(2)) channel.send(PluginMessage::SetFocus, 0, 1);
        projects.push_back(dice.oneIn(8) ? phraseProject(dice) : channel.saveState());
        if (dice.oneIn(2)) return;

        // A host switches multicore by way of the project: it is the lowest bit of the header's flags.
        constexpr std::size_t kFlagsInProject = 16;
        engine::Bytes project = dice.pick(projects);
        project[kFlagsInProject] ^= dice.below(2);
        EXPECT_TRUE(channel.loadState(project));
    }

    void toggleEditor(Channel& channel) {
        if (edited) return std::exchange(edited, nullptr)->closeEditor();
        ASSERT_NE(channel.openEditor(parent.view()), nullptr);
        parent.show();
        edited = &channel;
    }

    /// Each page reads other things from the running engine, and the other buttons write whole sounds into it.
    void clickSomething() {
        constexpr std::array kButtons{Button::SynthTab,   Button::SequencerTab, Button::MorphTab, Button::FxTab,
                                      Button::NextPreset, Button::Undo,         Button::Vary};
        const editor::Point at = layout.buttons[dice.pick(kButtons)].centre();
        screen.click(static_cast<int>(at.x), static_cast<int>(at.y));
    }

    void replace(Seat& seat) {
        auto channel = std::make_unique<Channel>(module.factory(), static_cast<Channel::Kill>(dice.below(2)));
        const std::lock_guard guard(seat.inTheMix);
        if (edited == seat.channel.get())
            edited = nullptr; // this one goes with its editor open and its notes sounding
        else if (seat.channel)
            seat.channel->expectToFallSilent();
        seat.channel = std::move(channel);
    }

    Screen& screen = Screen::shared();
    ParentWindow parent;
    const editor::Layout layout = editor::layout({}, {});
    const host::Module module{VELTRINOX_BUILD_DIR "/Veltrinox.so"};
    Dice dice{engine::Rng::warmedUp(seed() << 1)};
    std::array<Seat, 3> seats;
    Channel* edited = nullptr;
    std::vector<engine::Bytes> projects;
    std::atomic<int> turnsAllowed = 0, turnsDone = 0;
};

TEST_F(Torture, EverySampleIsFiniteAndEveryVoiceEndsOnce) {
    for (Seat& seat : seats) seat.channel = std::make_unique<Channel>(module.factory(), Channel::Kill::AtOnce);
    {
        const std::jthread mixer([this](const std::stop_token& stop) { mix(stop); });
        for (int round = 0; round < kRounds && !HasFailure(); ++round) playRound();
    }
    for (Seat& seat : seats) {
        seat.channel->closeEditor();
        seat.channel->expectToFallSilent();
    }
}

} // namespace
} // namespace test
