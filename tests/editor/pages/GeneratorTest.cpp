/*
 * Runs the generator's background jobs from the editor's buttons and compares the sound byte for
 * byte with the same command applied directly to a second instrument. That works because the seed
 * can be worked out from a clock under the test's control. Waiting for the job's thread and
 * ticking the editor are separate steps, so a test decides what happens between the end of a job
 * and the moment its result is taken over.
 */
#include "engine/generator/GuessRole.h"
#include "engine/presets/Presets.h"
#include "tests/support/EditorRig.h"
#include "tests/support/Process.h"
#include "tests/support/SynthRig.h"

#include <filesystem>
#include <set>

namespace test {
namespace {

using engine::Category;
using engine::Instrument;

struct Generator : EditorTest {
    using Threads = std::set<std::filesystem::path>;
    // Linux lists each thread of the process as an entry in this folder.
    static Threads threads() { return Threads(std::filesystem::directory_iterator("/proc/self/task"), {}); }

    /// Lets the job end without letting the editor notice.
    void letTheJobEnd() const {
        // True once no thread runs beyond those seen at the start. Both sets are sorted, as
        // includes requires.
        ASSERT_TRUE(waitUntil([&] { return std::ranges::includes(threadsWhenIdle, threads()); }));
    }

    /// What a command makes of the current sound, away from any editor.
    engine::Bytes resultOf(const std::function<void(Instrument&)>& command) const {
        const auto other = std::make_unique<Instrument>();
        other->load(sound.save());
        command(*other);
        return other->save();
    }

    const editor::GeneratorJobs& jobs() const { return view().generator; }

    // Filled in after the base has set up the editor and before any job starts, so the editor's
    // own threads count as idle.
    const Threads threadsWhenIdle = threads();
};

TEST_F(Generator, NewSoundIsBredFromTheStripsSettingsOneJobAtATime) {
    willPick({L"Lead"});
    press(Button::Kind);
    willPick({L"Dark"});
    press(Button::Character);
    press(Button::Played);

    // The clock stands still, so only the count of jobs tells the two apart.
    for (const std::uint32_t job : {1U, 2U}) {
        // With the clock fixed, the second seed is one above the first. A click that started no
        // job must not raise the count.
        const std::uint32_t seed = job + std::uint32_t(system.now) * 0x9E3779B1;
        // Worked out before the click, since it starts from the current sound.
        const auto expected =
            resultOf([&](Instrument& other) { breed(other, Category::Lead, true, engine::Character::Dark, seed); });
        press(Button::NewSound);
        // A second command during a job is ignored: the busy button stays the same and the round
        // adds one undo step.
        press(Button::Vary);
        EXPECT_EQ(jobs().busyButton(), Button::NewSound);
        letTheJobEnd();
        tick(0);
        EXPECT_EQ(sound.save(), expected);
        EXPECT_EQ(jobs().busyButton(), std::nullopt);
        EXPECT_EQ(undoDepth(), job);
        EXPECT_TRUE(host.inStep());
    }
}

// The job finishes, but a preset is loaded before the editor has noticed. The result made from the
// earlier sound still lands, on top of the preset, so one undo leads to the preset with all its
// values.
TEST_F(Generator, AJobThatEndsDuringAPresetLoadWaitsItsTurn) {
    const auto preset = std::make_unique<Instrument>();
    preset->step(1);
    const auto polished = resultOf([](Instrument& other) { polish(other, guessRole(other), true); });

    press(Button::Polish);
    letTheJobEnd();
    press(Button::NextPreset);
    tick();
    EXPECT_EQ(sound.save(), polished);
    EXPECT_TRUE(host.inStep());

    press(Button::Undo);
    EXPECT_EQ(sound.name(), preset->name());
    EXPECT_EQ(editor::valuesOf(sound), editor::valuesOf(*preset));
    EXPECT_TRUE(host.inStep());
}

// The strip switches to Plucks at the click, before the job has ended, while the Played switch
// stays on.
TEST_F(Generator, TurnItIntoAlsoPointsNewSoundAtThatKind) {
    press(Button::Played);
    press(Button::MorphTab);
    const auto expected = resultOf([](Instrument& other) { turnInto(other, engine::TurnTarget::Pluck); });
    press(Button::IntoPluck);
    EXPECT_EQ(jobs().kind(), Category::Plucks);
    EXPECT_TRUE(jobs().played());
    letTheJobEnd();
    tick();
    EXPECT_EQ(sound.save(), expected);
}

TEST(GuessRole, GoesByTheFactoryNameElseByHowTheSoundPlays) {
    const Knob mono{Param::VoiceMode, engine::VoiceMode::Mono}, legato{Param::VoiceMode, engine::VoiceMode::Legato};
    // Neighbouring cases differ around a limit. For a mono sound, sub 0.1 gives Lead and 0.2 gives
    // Bass, while a cutoff of 1100 gives Bass even with the low sub. An attack of 130 gives Pad,
    // whereas 110 with low sustain gives Plucks.
    const std::pair<Knobs, Category> cases[] = {
        {{mono, {Param::SubLevel, 0.1}, {Param::FilterCutoff, 5000}}, Category::Lead},
        {{mono, {Param::SubLevel, 0.2}, {Param::FilterCutoff, 5000}}, Category::Bass},
        {{legato, {Param::SubLevel, 0.1}, {Param::FilterCutoff, 1100}}, Category::Bass},
        {{{Param::AmpAttack, 130}, {Param::AmpSustain, 0.1}}, Category::Pad},
        {{{Param::AmpAttack, 110}, {Param::AmpSustain, 0.1}}, Category::Plucks},
        {{{Param::AmpAttack, 10}, {Param::AmpSustain, 0.5}}, Category::Synth},
    };
    const engine::Preset& factory = engine::kPresets[std::size_t(Instrument::presetOrder().back())];
    for (const auto& [knobs, role] : cases) {
        const auto sound = std::make_unique<Instrument>();
        for (const Knob& knob : knobs) sound->setReal(knob.param, knob.real);
        EXPECT_EQ(guessRole(*sound), role);
        // The factory name now overrides what the settings suggest, whatever the case above was.
        sound->setName(factory.name);
        EXPECT_EQ(guessRole(*sound), factory.category);
    }
}

} // namespace
} // namespace test
