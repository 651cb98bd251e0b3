// Every button, reached as a user would and pressed with the pointer. What each job does in detail is tested with it.
#include "controls/Controls.h"
#include "editor/pages/PhraseList.h"
#include "engine/presets/Presets.h"
#include "engine/waves/WaveFile.h"
#include "platform/Gdiplus.h"
#include "tests/support/EditorRig.h"
#include "tests/support/Meters.h"
#include "tests/support/Scratch.h"

#include <set>
#include <thread>

namespace test {
namespace {

using enum editor::Button;
using Rig = EditorRig;
using Check = std::function<bool(Rig&)>;

/// `done` must be false once the buttons of `way` have been pressed, and true after the button itself.
struct Job {
    Button button;
    std::vector<Button> way;
    Check done;
    // Runs once the buttons of `way` have been pressed, still before `done` is first asked.
    std::function<void(Rig&)> prepare = [](Rig&) {};
};

Check shows(EditorPage page) {
    return [=](Rig& rig) { return rig.page() == page; };
}

Check offers(const wchar_t* title) {
    return [=](Rig& rig) { return std::ranges::count(rig.window->menu, title, &MenuItem::text) == 1; };
}

Check sets(Param param, int choice) {
    return [=](Rig& rig) { return rig.sound.choice(param) == choice; };
}

Check draws(const engine::Cycle& wave) {
    return [=](Rig& rig) { return largestDifference(rig.sound.waves[0].cycle(), wave) < 1e-4; };
}

Check asksToSave(const char* extension) {
    return [=](Rig& rig) { return rig.window->saveRequest.ext == extension; };
}

/// For jobs whose result is only known by being different.
template <class Look> Check changes(Look look) {
    // The first call records the look and answers false; later calls compare with that record. So
    // it must be asked once before the button is pressed, and `look` must give the same value
    // twice for an unchanged rig. The record lives in the closure, and copying an unused check
    // copies an empty record, which lets several jobs share one constant.
    return [look, before = std::optional<std::invoke_result_t<Look, Rig&>>()](Rig& rig) mutable {
        if (!before) before = look(rig);
        return look(rig) != *before;
    };
}

// Loading a sound adds one undo step to a new rig, so this also serves to wait for a generator's
// result.
const Check kLoadsASound = [](Rig& rig) { return rig.undoDepth() == 1; };
const Check kChangesTheSound = changes([](Rig& rig) { return rig.sound.save(); });
const Check kChangesThePhrases = changes([](Rig& rig) { return rig.view().phrases.phraseOnLine(0); });
const Check kChangesThePicture = changes([](Rig& rig) { return rig.frame(); });

engine::ChopSettings chops(Rig& rig) {
    return rig.sound.phrases.settings();
}

Check deckIs(engine::ChopDeck deck) {
    return [=](Rig& rig) {
        // The deck is read only after a block of 64 frames, so a change that the engine takes up
        // while rendering has happened by then.
        std::array<float, 64> left{}, right{};
        rig.sound.render(left.data(), right.data(), int(left.size()));
        return rig.sound.phrases.deck() == deck;
    };
}

void dropLongRecording(Rig& rig) {
    // The wave file's header suits any mono 16-bit recording; its data chunk is simply made longer.
    engine::Bytes file = engine::waveToWav({});
    // The byte offset of the data chunk's size field; the samples start four bytes on, at 1076.
    constexpr std::size_t kDataSize = 1072;
    const Signal tone = sine(220, 0.5, 20, 44100);
    const auto size = std::uint32_t(2 * tone.size());
    file.resize(kDataSize + 4 + size);
    std::memcpy(&file[kDataSize], &size, 4);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        // The tone fades steadily to nothing, so two stretches of the recording differ in level
        // and moving between them alters the sound.
        const auto sample = std::int16_t(32767 * tone[i] * (1 - float(i) / float(tone.size())));
        std::memcpy(&file[kDataSize + 4 + 2 * i], &sample, 2);
    }
    const ScratchFolder folder;
    store(folder / "long.wav", file);
    rig.panel->onDrop(folder / "long.wav");
}

std::vector<Job> frameJobs() {
    const auto keysFrom = [](int note) { return [=](Rig& rig) { return rig.view().gestures.strip.octave() == note; }; };
    const auto isPreset = [](bool first) {
        return [=](Rig& rig) {
            const auto& order = engine::Instrument::presetOrder();
            return rig.sound.name() == engine::kPresets[std::size_t(first ? order.front() : order.back())].name;
        };
    };
    // Where a button would change nothing from a fresh rig, other buttons come first. PresetName
    // appears twice, since from the browser it leads back to the page before. For Tap, the first
    // tap is in `way` and 400 ms pass in `prepare`, so the second gives 60000 / 400 = 150 bpm. The
    // two octave buttons end 12 notes either side of 36.
    return {
        {PreviousPreset, {}, isPreset(false)},
        {NextPreset, {}, isPreset(true)},
        {PresetName, {}, shows(EditorPage::Browser)},
        {PresetName, {FxTab, PresetName}, shows(EditorPage::Fx)},
        {QuickMenu, {}, offers(L"Init")},
        {Save, {}, offers(L"New category...")},
        {Undo, {MorphTab, MorphLoop}, sets(Param::MorphMode, 0)},
        {Redo, {MorphTab, MorphLoop, Undo}, sets(Param::MorphMode, 2)},
        {SynthTab, {Preview1}, shows(EditorPage::Synth)},
        {SequencerTab, {}, shows(EditorPage::Sequencer)},
        {MorphTab, {}, shows(EditorPage::Morph)},
        {FxTab, {}, shows(EditorPage::Fx)},
        {Settings, {}, offers(L"Multicore")},
        {Done, {FxTab, CompressorSettings}, shows(EditorPage::Fx)},
        {Kind, {}, offers(L"Plucks")},
        {Character, {}, offers(L"Punchy")},
        {Played, {}, kChangesThePicture},
        {Keyboard, {}, [](Rig& rig) { return rig.host.size.h == 780; }},
        {OctaveDown, {Keyboard}, keysFrom(24)},
        {OctaveUp, {Keyboard}, keysFrom(48)},
        {Tap, {Tap}, [](Rig& rig) { return rig.host.bpm == 150; }, [](Rig& rig) { rig.tick(400); }},
    };
}

std::vector<Job> synthJobs() {
    // The oscillator starts as a saw, which is why Saw must first press Sine to have something to
    // change, and Smooth and Invert are expected to work on a saw.
    const engine::Cycle saw = makeShape(engine::Shape::Saw), pulse = makeShape(engine::Shape::QuarterPulse);
    const auto harmonicsMode = [](bool on) { return [=](Rig& rig) { return rig.view().waves.harmonicsMode() == on; }; };
    std::vector<Job> jobs{
        {ShapeMode, {Preview1, HarmonicsMode}, harmonicsMode(false)},
        {HarmonicsMode, {Preview1}, harmonicsMode(true)},
        {Sine, {Preview1}, draws(makeShape(engine::Shape::Sine))},
        {Triangle, {Preview1}, draws(makeShape(engine::Shape::Triangle))},
        {Saw, {Preview1, Sine}, draws(saw)},
        {Square, {Preview1}, draws(makeShape(engine::Shape::Pulse))},
        {Pulse, {Preview1}, draws(pulse)},
        {SuperSaw, {Preview1}, draws(makeShape(engine::Shape::SuperSaw))},
        {Smooth, {Preview1}, draws(engine::smoothed(saw))},
        {Normalise, {Preview1, Pulse}, draws(engine::normalised(pulse))},
        {Invert, {Preview1}, draws(engine::inverted(saw))},
        {LoadWave, {Preview1}, offers(L"Open wave folder")},
        {SaveWave, {Preview1}, asksToSave("wav")},
        {WaveUndo, {Preview1, Sine}, draws(saw)},
    };
    for (int k = 0; k < 3; ++k) {
        // Starting from another oscillator makes the check false at first: for k = 2 this is 0.
        const int other = (k + 1) % 3;
        jobs.push_back({Unison1 + k, {}, shows(EditorPage::Unison)});
        jobs.push_back({Lfo1 + k, {Lfo1 + other}, [=](Rig& rig) { return rig.view().navigation.lfoShown() == k; }});
        // The pages of the three oscillators must be numbers 0 to 2 for this cast to name the
        // right one.
        jobs.push_back({Preview1 + k, {}, shows(EditorPage(k))});
        jobs.push_back({WaveOsc1 + k, {Preview1 + other}, shows(EditorPage(k))});
    }
    return jobs;
}

std::vector<Job> sequencerJobs() {
    // PhraseCard also turns the phrase player on, so SequencerPower is tried twice: from the plain
    // tab it turns the sequencer on, from here it turns the phrases off.
    const std::vector<Button> view{SequencerTab, PhraseCard};
    const auto after = [&](Button button) { return std::vector{SequencerTab, PhraseCard, button}; };
    // Clearing leaves the steps on, so ClearSteps first turns step 15 off and expects it back on.
    // The list starts at phrase 0: next is 1, previous wraps round to 899, and a page down puts 13
    // on the top line.
    return {
        {SequencerPower, {SequencerTab}, sets(Param::Sequencer, 1)},
        {SequencerPower, view, [](Rig& rig) { return chops(rig).on == 0; }},
        {ClearSteps,
         {SequencerTab},
         [](Rig& rig) { return rig.sound.stepAt(15).on; },
         [](Rig& rig) { rig.sound.setStep(15, {.on = false}); }},
        {SequenceCard, {SequencerTab, ArpeggiatorCard}, sets(Param::SequencerMode, 0)},
        {ArpeggiatorCard, view, [](Rig& rig) { return rig.view().navigation.layout().builtFor.arpLayout; }},
        {PhraseCard, {SequencerTab}, [](Rig& rig) { return chops(rig).on == 1 && rig.window->search; }},
        {SaveMidi, view, asksToSave("mid")},
        {ToPianoRoll, view, [](Rig& rig) { return !rig.host.pianoRoll.empty(); }},
        {GenreFilter, view, offers(L"All genres")},
        {StyleFilter, view, offers(L"All styles")},
        {RoleFilter, view, offers(L"All roles")},
        {FavouritePhrases, view, kChangesThePhrases},
        {PhrasePageUp, after(PhrasePageDown), [](Rig& rig) { return rig.view().phrases.phraseOnLine(0) == 0; }},
        {PhrasePageDown, view, [](Rig& rig) { return rig.view().phrases.phraseOnLine(0) == 13; }},
        {PreviousPhrase, view, [](Rig& rig) { return chops(rig).phrase == 899; }},
        {NextPhrase, view, [](Rig& rig) { return chops(rig).phrase == 1; }},
        {Flair, view, [](Rig& rig) { return chops(rig).flair == 1; }},
        {RollFlair, view, [](Rig& rig) { return chops(rig).seed != 1; }},
        {Play, view, deckIs(engine::ChopDeck::Playing)},
        {Pause, after(Play), deckIs(engine::ChopDeck::Paused)},
        {Stop, after(Play), deckIs(engine::ChopDeck::Stopped)},
    };
}

std::vector<Job> morphAndEffectJobs() {
    // The recording is dropped first so that Later has room to move; Earlier also needs two steps
    // forward to have something to go back over. ResetEqPoint raises the gain to 6, as a reset
    // from 0 would show nothing.
    std::vector<Job> jobs{
        {BuiltInRecording, {MorphTab}, offers(L"Textures")},
        {LoadRecording, {MorphTab}, [](Rig& rig) { return rig.window->openTypes.size() == 2; }},
        {Record, {MorphTab}, [](Rig& rig) { return rig.view().morph.recording(); }},
        {Later, {}, kChangesTheSound, dropLongRecording},
        {Earlier,
         {},
         kChangesTheSound,
         [](Rig& rig) {
             dropLongRecording(rig);
             rig.press(Later);
             rig.press(Later);
         }},
        {CompressorSettings, {FxTab}, shows(EditorPage::Compressor)},
        {CompressorStyles, {FxTab, CompressorSettings}, offers(L"Glue")},
        {ResetEqPoint,
         {FxTab},
         sets(Param::EqBell1Gain, 0),
         [](Rig& rig) { rig.host.automate(Param::EqBell1Gain, 6); }},
    };
    const auto solos = [](int band) { return [=](Rig& rig) { return rig.sound.effects.compressor.solo == band; }; };
    for (int k = 0; k < 3; ++k) {
        // The mode is first set to a neighbour: for k = 0 the way presses the button of mode 1, so
        // the job has a change to make.
        jobs.push_back({MorphOff + k, {MorphTab, MorphOff + (k + 1) % 3}, sets(Param::MorphMode, k)});
        jobs.push_back({SoloLow + k, {FxTab, CompressorSettings}, solos(k)});
    }
    // Pressing SoloMid again and leaving by Done must both end the solo, which -1 stands for.
    for (const Button out : {SoloMid, Done}) jobs.push_back({out, {FxTab, CompressorSettings, SoloMid}, solos(-1)});
    return jobs;
}

std::vector<Job> controllerAndBrowserJobs() {
    // The two picks name a submenu and an entry in it, and are set before Settings is pressed
    // because that press opens the menu.
    const auto openController = [](Rig& rig) {
        rig.willPick({L"MIDI controller", L"Show what each knob does..."});
        rig.press(Settings);
    };
    const auto teaches = [](int target) { return [=](Rig&) { return controls::state().learnTarget == target; }; };
    // PasteText copies the sound while Drift is 0, moves Drift to 1 and expects the paste to bring
    // 0 back. ShareCategory is expected to show a hint, as a new rig has no preset of the user's
    // own.
    return {
        {ControllerModel, {}, offers(L"Any other: standard MIDI numbers"), openController},
        {MapKnobs, {}, [](Rig& rig) { return rig.sound.mapKnobs.load(); }, openController},
        {TeachPrevious, {}, teaches(1000), openController},
        {TeachNext, {}, teaches(1001), openController},
        {Collection, {PresetName}, offers(L"All collections")},
        {PlayedOrSequences, {PresetName}, offers(L"Sequences only")},
        {FavouritePresets, {PresetName}, kChangesThePicture},
        {ShowAll,
         {PresetName},
         [](Rig& rig) { return rig.window->searchText().empty(); },
         [](Rig& rig) {
             // A failed ASSERT returns from this lambda alone, which keeps a null search box from
             // being touched; the test itself goes on.
             ASSERT_TRUE(rig.window->search);
             rig.window->search->text = L"pad";
             rig.tick();
         }},
        {SharePreset, {PresetName}, asksToSave("veltrinox")},
        {ShareCategory, {PresetName}, [](Rig& rig) { return rig.hint().starts_with(L"Save a preset of your own"); }},
        {CopyText, {PresetName}, [](Rig& rig) { return rig.system.clipboard.starts_with("Veltrinox:"); }},
        {PasteText,
         {PresetName, CopyText},
         sets(Param::Drift, 0),
         [](Rig& rig) { rig.host.automate(Param::Drift, 1); }},
        {AddFromFile, {PresetName}, [](Rig& rig) { return rig.window->openTypes.size() == 1; }},
        {OpenFolder, {PresetName}, [](Rig& rig) { return rig.system.revealed.size() == 1; }},
    };
}

std::vector<Job> allJobs() {
    std::vector<Job> jobs;
    for (const auto& part :
         {frameJobs(), synthJobs(), sequencerJobs(), morphAndEffectJobs(), controllerAndBrowserJobs()})
        jobs.insert(jobs.end(), part.begin(), part.end());
    return jobs;
}

TEST(Buttons, EachDoesItsJobAndRepaints) {
    std::set<Button> pressed;
    for (Job& job : allJobs()) {
        SCOPED_TRACE(testing::Message() << "button " << int(job.button));
        Rig rig(job.button == Tap ? HostKind::Standalone : HostKind::Plugin);
        rig.settle();
        for (const Button button : job.way) rig.press(button);
        job.prepare(rig);
        rig.settle();
        // This shows that the way alone does not do the job, and it is the call in which a check
        // made by changes() takes its record, so it has to stay between the preparation and the
        // press.
        EXPECT_FALSE(job.done(rig));
        rig.press(job.button);
        EXPECT_GT(rig.window->redraws, 0);
        EXPECT_TRUE(job.done(rig));
        EXPECT_TRUE(rig.host.inStep());
        pressed.insert(job.button);
    }
    // A button added to the enum without a job fails here. The generators are exempt, as the next
    // test presses them.
    for (int id = 0; id < editor::kNumButtons; ++id) {
        const auto button = Button(id);
        const bool generator = within(button, NewSound, Polish) || within(button, IntoBass, IntoDrone);
        EXPECT_TRUE(pressed.contains(button) || generator) << "button " << id << " has no job here";
    }
}

TEST(Buttons, EachOfTheGeneratorsBringsASoundOfItsOwn) {
    std::set<engine::Bytes> sounds;
    for (const Button button : {NewSound, Vary, Polish, IntoBass, IntoKeys, IntoPluck, IntoLead, IntoPad, IntoDrone}) {
        Rig rig;
        // The starting sound goes in too, so a generator that changes nothing is caught.
        sounds.insert(rig.sound.save());
        rig.press(MorphTab);
        rig.press(button);
        // An ASSERT, since the loop below would wait for ever if no generator had started.
        ASSERT_EQ(rig.view().generator.busyButton(), button);
        while (!kLoadsASound(rig)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            rig.tick();
        }
        // insert answers false when an equal sound is already there, be it the start or an earlier
        // generator's.
        EXPECT_TRUE(sounds.insert(rig.sound.save()).second) << int(button);
        EXPECT_TRUE(rig.host.inStep());
    }
}

} // namespace
} // namespace test
