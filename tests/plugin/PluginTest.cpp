/*
 * Runs the plugin in a rig that plays the host: tests send messages, parameters and MIDI, then
 * compare the engine's state with the messages, changes and hints the rig noted. An edit made in
 * the plugin is reported to the host at once, while changes from MIDI or a preset step wait until
 * the host idles. The controller mapping and the active instance lie outside the fixture, so what
 * one test or instance does to them can reach another.
 */
#include "engine/bytes/ByteWriter.h"
#include "engine/params/ParamTable.h"
#include "engine/params/ParamText.h"
#include "engine/params/ParamValue.h"
#include "engine/presets/Presets.h"
#include "platform/EventScope.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/FakeSystem.h"
#include "tests/support/Mapping.h"
#include "tests/support/PluginRig.h"

#include <gmock/gmock.h>

namespace {

using engine::Param;
using sdk::HostMessage;
using sdk::NameSection;
using sdk::PluginMessage;
using test::PluginRig;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using Message = PluginRig::Message;
using Midi = sdk::MidiMessage;

constexpr int kCutoff = index(Param::FilterCutoff);

class Plugin : public testing::Test {
protected:
    // Controllers chosen or learned in one test would otherwise still be mapped in the next.
    ~Plugin() override { test::forgetMapping(); }

    std::string text(NameSection section, int index, int value = 0) {
        // The buffer starts filled, so a GetName that writes nothing shows up as "stale" instead
        // of passing for an empty name.
        char out[sdk::kNameSize] = "stale";
        rig.plugin().GetName(section, index, value, out);
        return out;
    }
    void control(int cc, int value) { rig.midi(Midi::of(Midi::Kind::ControlChange, cc, value)); }

    // Declared before the rig, so that it outlives an editor still open when the test ends.
    test::FakeSystem system;
    PluginRig rig;
    engine::Instrument& sound = rig.sound();
};

TEST_F(Plugin, IntroducesItself) {
    const TFruityPlugInfo info = *rig.plugin().info;
    // The unary plus makes a copy of each field, so no reference is bound to the field itself.
    EXPECT_EQ(std::tuple(+info.sdkVersion, +info.flags, +info.paramCount), std::tuple(1, 0x08200011, 185));
    EXPECT_EQ(std::string(+info.longName) + +info.shortName, "VeltrinoxVeltrinox");
    EXPECT_THAT(rig.messages, ElementsAre(Message{HostMessage{33}, 0, 1}, Message{HostMessage{5}, 0, 1}));
    EXPECT_TRUE(sound.multicore());
    EXPECT_EQ(sound.changeCount, 1);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&rig.adapter()) % 128, 0u);
    // A project is a length of 4 bytes followed by the 11303 bytes of the sound.
    EXPECT_EQ(rig.saveState().size(), 4 + 11303u);
}

TEST_F(Plugin, EveryParameterHasItsNameDefaultAndTextsInAnyLocale) {
    // In this locale a decimal comma could slip in, but texts must keep their point and be read
    // back with it.
    const test::CommaLocale german;
    EXPECT_EQ(text(NameSection::ParamValue, kCutoff, 65536), "20.0 kHz");

    for (const Param param : engine::kAllParams) {
        const engine::ParamRow& row = engine::kParams[param];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(text(NameSection::Param, index(param)), row.name);
        // With only the read flag the -1 is not stored. The answer is a whole number, so it may
        // differ from the exact default by up to a half: a default of 0.3 is 19660.8 and reads as
        // 19661.
        EXPECT_NEAR(rig.plugin().ProcessParam(index(param), -1, sdk::kGetValue), engine::defaultNorm(param) * 65536,
                    0.5);
        EXPECT_EQ(rig.send(PluginMessage::GetParamInfo, index(param)), isChoice(param)                          ? 1
                                                                       : row.kind == engine::ParamKind::Bipolar ? 4
                                                                                                                : 0);

        // Seventeen values from one end of the range to the other. The texts are compared and not
        // the numbers, because a shown text is rounded.
        for (int value = 0; value <= 65536; value += 4096) {
            const std::string shown = text(NameSection::ParamValue, index(param), value);
            float typed = -1;
            ASSERT_TRUE(engine::parseValue(param, shown.c_str(), typed)) << shown;
            EXPECT_EQ(engine::valueText(param, typed), shown);
        }
    }
}

TEST_F(Plugin, NumbersOutsideTheTableGetNothing) {
    const auto before = sound.save();
    // There are 185 parameters, so 185 is the first number past the end.
    for (const int outside : {-1, -100000, 185}) {
        EXPECT_EQ(rig.plugin().ProcessParam(outside, 1234, sdk::kSetValue | sdk::kShowHint), 0);
        EXPECT_EQ(text(NameSection::Param, outside) + text(NameSection::ParamValue, outside), "");
        EXPECT_EQ(rig.send(PluginMessage::GetParamInfo, outside), 0);
        EXPECT_EQ(rig.send(PluginMessage::UsesVoiceLevel, outside), 0);
        rig.adapter().edit(outside, 0.5f);
    }
    // A missing buffer must be survived; there is no result to compare.
    rig.plugin().GetName(NameSection::Param, 0, 0, nullptr);
    EXPECT_EQ(sound.save(), before);
    EXPECT_THAT(rig.hints, IsEmpty());

    EXPECT_EQ(rig.send(PluginMessage::UsesVoiceLevel, 1), 1);
    EXPECT_EQ(text(NameSection::VoiceLevel, 0), "Mod X (cutoff)");
    EXPECT_EQ(text(NameSection::VoiceLevel, 7), "Mod Y (resonance)");
}

TEST_F(Plugin, AutomationIsNotEchoedButEditsAreReported) {
    // The host gets its own 70000 back, although the sound holds the value at the top of the
    // range, 65536 or 1.
    EXPECT_EQ(rig.plugin().ProcessParam(kCutoff, 70000, sdk::kSetValue | sdk::kGetValue), 70000);
    EXPECT_EQ(sound.value(Param::FilterCutoff), 1);
    rig.plugin().ProcessParam(kCutoff, 32768, sdk::kSetValue | sdk::kShowHint);
    rig.idle();
    EXPECT_THAT(rig.changes, IsEmpty());

    rig.adapter().edit(kCutoff, -3);
    EXPECT_THAT(rig.changes, ElementsAre(Pair(kCutoff, 0)));
    // The cutoff runs from 20 Hz to 20 kHz by ratio, so half the range is the root of 20 * 20000,
    // about 632 Hz. The edit to -3 is held to 0, the lowest frequency.
    EXPECT_THAT(rig.hints, ElementsAre("Filter Cutoff: 632 Hz", "Filter Cutoff: 20.0 Hz"));
}

TEST_F(Plugin, SenselessTemposAndRatesAreIgnored) {
    rig.setTempo(174);
    // NAN fails every comparison, so a check for too small or too large does not catch it by
    // itself.
    for (const float senseless : {0.5f, INFINITY, NAN}) rig.setTempo(senseless);
    // The int carries the bits of a float, and the tempo must still be 174 after it.
    rig.plugin().ProcessEvent(sdk::Event{1}, std::bit_cast<int>(90.0f), 0);
    EXPECT_EQ(sound.tempo, 174);
    rig.send(PluginMessage::SetSampleRate, 0, 96000);
    rig.send(PluginMessage::SetSampleRate, 0, 0);
    EXPECT_EQ(sound.sampleRate(), 96000);
}

TEST_F(Plugin, AProjectBringsBackTheSoundAndItsSwitches) {
    sound.step(1);
    sound.mapKnobs = true;
    sound.phrases.publish({.phrase = 77});
    rig.adapter().setMulticore(false);
    const auto project = rig.saveState();

    PluginRig reopened;
    ASSERT_TRUE(reopened.loadState(project));
    EXPECT_EQ(reopened.saveState(), project);
    // The host is told of the restored switch too, since it keeps a setting of its own.
    EXPECT_EQ(reopened.messages.back(), (Message{HostMessage::SetMulticore, 0, 0}));
    EXPECT_TRUE(reopened.sound().mapKnobs);
}

TEST_F(Plugin, AProjectsLengthMustBeCredible) {
    const auto fresh = rig.saveState();
    // Builds a project that claims one length and has another number of bytes present. Its glide
    // of 500 differs from the fresh sound, so a load that was only partly refused would show.
    const auto project = [](std::uint32_t length, std::size_t present) {
        PluginRig other({{Param::Glide, 500}});
        auto bytes = other.saveState();
        std::memcpy(bytes.data(), &length, 4);
        bytes.resize(present);
        return bytes;
    };
    // In turn: a length of zero, one byte above the limit of 1048576, fewer bytes than the length
    // itself takes, and a sound cut short.
    for (const auto& bad : {project(0, 11307), project(1048577, 1048581), project(11303, 3), project(11303, 700)}) {
        EXPECT_FALSE(rig.loadState(bad));
        EXPECT_EQ(rig.saveState(), fresh);
    }
    // The limit itself is allowed, and the zeros that fill up the sound's 11303 bytes do no harm.
    EXPECT_TRUE(rig.loadState(project(1048576, 1048580)));
    EXPECT_NEAR(sound.real(Param::Glide), 500, 0.01);
}

TEST_F(Plugin, ProgramChangesStepInTheDirectionTheyMoved) {
    // Each program is compared with the one before, starting from 0. Between 0 and 127 the step
    // wraps, so 0 to 127 is -1 and 127 to 0 is +1. Otherwise only the direction counts: 3 to 127
    // is +1, however far it is.
    for (const auto& [program, step] : {std::pair{0, 0}, {127, -1}, {0, +1}, {10, +1}, {3, -1}, {3, 0}, {127, +1}}) {
        rig.midi({0xC5, std::uint8_t(program)});
        // Taking the step out resets it, so that each row shows its own step and not a sum.
        EXPECT_EQ(sound.pendingStep.exchange(0), step) << program;
    }
}

TEST_F(Plugin, APendingStepLoadsInTheNextBlockUnlessAnEditorWillTakeIt) {
    rig.midi(Midi::of(Midi::Kind::ProgramChange, 1));
    // An open editor is expected to take the step itself, so the block must leave it pending.
    sound.editorOpen = true;
    rig.record(0.01);
    EXPECT_EQ(sound.name(), "Init");

    sound.editorOpen = false;
    rig.record(0.01);
    EXPECT_EQ(sound.name(), engine::kPresets[engine::Instrument::presetOrder().front()].name);
    EXPECT_THAT(rig.changes, IsEmpty()) << "the host hears of it only when it idles";
    rig.idle();
    // The second idle must add nothing: each of the 185 parameters is reported once.
    rig.idle();
    EXPECT_EQ(rig.changes.size(), 185u);
}

TEST_F(Plugin, ControllersReachKnobsButtonsAndTheWheel) {
    controls::choose(engine::layoutId(engine::kControllers[1])); // its first knob sends the mod wheel's number
    control(1, 127);
    EXPECT_EQ(sound.modWheel, 1);
    sound.mapKnobs = true;
    // With the knobs mapped, the same controller now turns the cutoff, and the wheel keeps its 1.
    control(1, 0);
    EXPECT_EQ(sound.modWheel, 1);
    rig.idle();
    EXPECT_THAT(rig.changes, ElementsAre(Pair(kCutoff, 0)));

    controls::button(controls::kNextButton, 20);
    controls::button(controls::kPreviousButton, 21);
    // Only the press with 127 counts and not the release with 0, so three times next and once
    // previous make 2.
    for (const int cc : {20, 20, 20, 21}) {
        control(cc, 127);
        control(cc, 0);
    }
    EXPECT_EQ(sound.pendingStep, 2);
    // While a target waits to learn, a controller is only noted as learned and does not act as the
    // button it is mapped to.
    controls::state().learnTarget = 0;
    control(20, 127);
    EXPECT_EQ(sound.pendingStep, 2);
    EXPECT_EQ(controls::state().learnedCC, 20);
}

TEST_F(Plugin, OnlyTheInstanceUsedLastFollowsMidi) {
    // Each of these makes the older instance the active one again: gaining focus, a live note on,
    // an edit, and opening its editor.
    const std::function<void()> claims[] = {
        [&] { rig.send(PluginMessage::SetFocus, 0, 1); },
        [&] { rig.send(PluginMessage::LiveMidi, 0, 0x403C93); },
        [&] { rig.adapter().edit(kCutoff, 0.5f); },
        [&] { rig.openEditor(&system); },
    };
    for (const auto& claim : claims) {
        // A new instance takes over MIDI as soon as it exists. It ends with each turn of the loop,
        // after the older one has claimed MIDI back.
        const PluginRig newer;
        sound.modWheel = 0;
        rig.send(PluginMessage::SetFocus, 0, 0);
        // The low byte is the MIDI status: 0x83 is a note off and claims nothing, while 0x93 above
        // is a note on.
        rig.send(PluginMessage::LiveMidi, 0, 0x403C83);
        control(1, 127);
        EXPECT_EQ(sound.modWheel, 0);
        claim();
        control(1, 127);
        EXPECT_EQ(sound.modWheel, 1);
    }
    EXPECT_EQ(gActive, &rig.adapter()) << "the end of another instance changes nothing";

    // The active instance leaves nobody in its place when it goes. With none active the older one
    // hears MIDI again, which takes its wheel from 1 to 0.
    PluginRig().unload();
    EXPECT_EQ(gActive, nullptr);
    control(1, 0);
    EXPECT_EQ(sound.modWheel, 0);
}

TEST_F(Plugin, NotesGoToThePianoRollInTheHostsTicks) {
    std::vector<std::int32_t> block;
    rig.answer = [&](const Message& sent) {
        EXPECT_EQ(sent.message, HostMessage{17});
        const auto* words = sdk::fromValue<const std::int32_t>(sent.value);
        // Five words of header, the last of them the number of notes, then eight words a note and
        // eight zero words to end the list: 5 + 8 * 2 + 8 = 29 for two notes.
        block.assign(words, words + 13 + 8 * words[4]);
        return 0;
    };
    EXPECT_FALSE(rig.adapter().toPianoRoll({}));
    EXPECT_THAT(block, IsEmpty());
    EXPECT_TRUE(rig.adapter().toPianoRoll({{1, 1, 60, 1}}));
    // Until the host gives a time signature, a beat has 96 ticks.
    EXPECT_EQ(block.at(5), 96);

    // Only 480 is taken; 0 and -1 leave it standing.
    for (const std::int32_t ticks : {480, 0, -1}) {
        const sdk::TimeSignature time{16, 4, ticks};
        rig.send(PluginMessage::SetTimeSignature, 0, sdk::toValue(&time));
    }
    // At 480 ticks a beat 0.25 becomes 120, and a length of 0.001 is raised to 1 tick, since it
    // would round to 0. The last value is likewise at least 1, and 0.75 gives 96.
    EXPECT_TRUE(rig.adapter().toPianoRoll({{0.25, 0.001, 36, 0}, {2, 1.5, 127, 0.75f}}));
    // clang-format off
    EXPECT_EQ(block, (std::vector<std::int32_t>{1, 0, -1, -1, 2,
                                                120, 1, 0, 1, 36, 0, 0, 0,
                                                960, 720, 0, 96, 127, 0, 0, 0,
                                                0, 0, 0, 0, 0, 0, 0, 0}));
    // clang-format on
}

TEST_F(Plugin, TheParameterMenuJoinsTheHostsEntriesToOurs) {
    rig.openEditor(&system);
    test::FakeWindow& window = *system.window;
    EXPECT_FALSE(rig.adapter().paramMenu(kCutoff, window, 5, 6));

    // The entry without a name ends the list. Asking beyond it would make at() throw.
    std::vector<sdk::MenuEntry> entries{{"Edit \xE9vents", 2}, {"-", 0}, {"Link", 1}, {nullptr, 0}};
    rig.answer = [&](const Message& sent) {
        return sent.message == HostMessage{18} ? sdk::toValue(&entries.at(sent.value)) : 0;
    };
    // Host entries are numbered from 1 in the menu but from 0 for the host, so picking 3 sends 2.
    // The second pick, 1000, is our own reset.
    window.picks = {3, 1000};
    EXPECT_TRUE(rig.adapter().paramMenu(kCutoff, window, 5, 6));
    EXPECT_THAT(window.menu, ElementsAre(MenuItem{1, L"Edit \u00E9vents", true}, MenuItem{2, L"-", false, false, true},
                                         MenuItem{3, L"Link", false, true}, MenuItem{.separator = true},
                                         MenuItem{1000, L"Reset to default"}));
    EXPECT_EQ(rig.messages.back(), (Message{HostMessage{0}, kCutoff, 2}));

    // This list has no end mark. It is cut off at 100 entries, which with the separator and the
    // reset makes 102.
    entries.assign(200, {"More", 0});
    sound.setValue(Param::FilterCutoff, 0);
    rig.adapter().paramMenu(kCutoff, window, 5, 6);
    EXPECT_EQ(window.menu.size(), 102u);
    EXPECT_THAT(rig.hints, ElementsAre("Filter Cutoff: 6.00 kHz"));
}

TEST_F(Plugin, AnInstanceDestroyedInsideAMenuOutlivesTheHandler) {
    const sdk::MenuEntry entry{"Link", 0};
    rig.openEditor(&system);
    rig.answer = [&](const Message& sent) { return sent.value == 0 ? sdk::toValue(&entry) : 0; };
    system.window->picks = {1000};
    // The instance is unloaded while its own menu is open, so paramMenu() returns into an object
    // the host has already given up.
    system.window->whileModal = [&] { rig.unload(); };

    // While this scope lives, the unloaded instance is kept, which is why `sound` may still be
    // read below.
    const platform::EventScope handler;
    EXPECT_TRUE(rig.adapter().paramMenu(kCutoff, *system.window, 5, 6));
    EXPECT_EQ(sound.name(), "Init");
    EXPECT_EQ(gActive, nullptr);
    EXPECT_THAT(rig.changes, IsEmpty());
}

TEST_F(Plugin, TheEditorComesAndGoesWithItsParentView) {
    // The second round opens the editor without a call to closeEditor() in between, and the handle
    // must be that of the current window.
    for (int opened = 0; opened < 2; ++opened) {
        const void* view = rig.openEditor(&system);
        EXPECT_EQ(view, system.window->native());
        EXPECT_TRUE(sound.editorOpen);
    }
    rig.closeEditor();
    EXPECT_EQ(rig.plugin().editorHandle, nullptr);
    EXPECT_FALSE(sound.editorOpen);
}

} // namespace
