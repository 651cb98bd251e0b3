// The whole editor under a user who does anything at all, while MIDI steps through the presets.
#include "editor/Preferences.h"
#include "engine/dsp/Rng.h"
#include "engine/params/ParamValue.h"
#include "engine/presets/Presets.h"
#include "engine/waves/WaveFile.h"
#include "platform/Gdiplus.h"
#include "tests/support/EditorRig.h"
#include "tests/support/Sanitized.h"
#include "tests/support/Scratch.h"

namespace test {
namespace {

using editor::Point;

/// The sound alone: without the name, which saving changes, and without what only the host's project keeps.
engine::Bytes soundOf(const engine::Instrument& instrument) {
    // The round trip leaves the instrument itself alone while the name is blanked in the copy, so
    // two results can be compared byte by byte.
    const auto copy = std::make_unique<engine::Instrument>();
    copy->load(instrument.save());
    copy->setName("");
    return copy->save();
}

// Gathers the ids that a user could pick. An entry with children only leads to them, so its own id
// is left out, and a disabled entry hides its whole submenu.
void collectIds(const std::vector<MenuItem>& menu, std::vector<int>& ids) {
    for (const MenuItem& item : menu) {
        if (item.disabled || item.separator) continue;
        if (item.children.empty()) ids.push_back(item.id);
        collectIds(item.children, ids);
    }
}

// A user driven by one seeded generator, so a failing seed can be run again. act() does anything a
// user might, nudge() something small, and answer() deals with menus and file panels.
class Monkey {
public:
    explicit Monkey(std::uint32_t seed)
        : rig(seed % 3 == 0 ? HostKind::Standalone : HostKind::Plugin), dice{seed * 0x9E3779B1U} {
        store(folder / "file.wav", engine::waveToWav(engine::makeShape(engine::Shape::Triangle)));
        // The callback holds this object's address, so a Monkey must stay where it was built for
        // as long as its window can open a menu.
        rig.window->whileModal = [this] { answer(); };
    }

    void act() {
        // Six of the sixteen numbers reach the default and click a button, four drag, and each
        // other action has one.
        switch (below(16)) {
        case 0: rig.doubleClick(somewhere()); break;
        case 1: rig.rightClick(somewhere()); break;
        case 2: rig.wheel(somewhere(), 3 * dice.bipolar(), oneIn(4)); break;
        case 3: type(); break;
        case 4: search(); break;
        case 5: meanwhile(); break;
        case 6:
        case 7:
        case 8:
        case 9: drag(); break;
        default: rig.click(aButton());
        }
        if (oneIn(200)) rig.panel->onDrop(folder / "file.wav");
        if (oneIn(12)) rig.settle();
    }

    /// Something small, which the editor may answer with less than a whole frame.
    void nudge() {
        const Param param = engine::kAllParams[below(engine::kParamCount)];
        switch (below(4)) {
        case 0: rig.host.automate(param, engine::toReal(param, dice.unit())); break;
        case 1: rig.move(somewhere()); break;
        case 2: rig.wheel(somewhere(), 1); break;
        default: drag();
        }
        // Up to 6999 ms, long enough for a message of 6000 ms on the hint line to run out.
        rig.tick(int(below(7000)));
    }

    EditorRig rig;

private:
    // A number from 0 to count - 1; count must not be zero. Dividing first keeps the result from
    // resting on the generator's lowest bits alone.
    std::size_t below(std::size_t count) { return dice.next() / 7 % count; }
    bool oneIn(std::size_t count) { return below(count) == 0; }

    /// The generator's jobs take seconds, and end when they please: no seed would repeat a run with them.
    bool startsAJob(Point at) const {
        // The test goes by ranges of the Button enumeration, so a new button that starts a job
        // must be placed inside one of them.
        const auto button = rig.view().navigation.hitTest().buttonAt(at);
        return button && (within(*button, Button::NewSound, Button::Polish) ||
                          within(*button, Button::IntoBass, Button::IntoDrone));
    }

    // From -40 to 1160 across and -40 to 820 down, so that a drag can also leave the window of
    // 1120 by 780 on every side.
    Point anywhere() { return {1200 * dice.unit() - 40, 860 * dice.unit() - 40}; }

    Point somewhere() {
        for (;;) {
            const Point at{1120 * dice.unit(), 780 * dice.unit()};
            if (!startsAJob(at)) return at;
        }
    }

    // Draws again until the button is visible on the page now open and starts no job.
    Point aButton() {
        for (;;) {
            const auto button = Button(below(editor::kNumButtons));
            const Point at = rig.centreOf(button);
            if (visible(button, rig.view().navigation.showing()) && !startsAJob(at)) return at;
        }
    }

    void meanwhile() {
        // Adds -2 to 2 steps to those still waiting, as MIDI could at any moment, even in the
        // middle of a drag or with a menu open.
        if (oneIn(3)) rig.sound.pendingStep += int(below(5)) - 2;
        rig.tick(int(below(1200)));
    }

    // Between press and release the page may change under the pointer through a preset step, a
    // search or a menu. The release always comes, so no drag is left open for the next act.
    void drag() {
        rig.down(somewhere(), oneIn(5));
        for (std::size_t moves = below(6); moves > 0; --moves) {
            rig.move(anywhere(), oneIn(5));
            if (oneIn(6)) meanwhile();
            if (oneIn(10)) rig.wheel(somewhere(), 1);
            if (oneIn(10)) search();
            if (oneIn(20)) rig.rightClick(rig.centreOf(Button::PresetName));
            if (oneIn(20)) rig.move(somewhere());
        }
        rig.up();
    }

    void type() {
        // The click opens a field only where there is a value to type, so the field is looked for
        // again before entering a text.
        if (!rig.window->typing) rig.commandClick(somewhere());
        const std::array texts{L"50", L"-1e9", L"nan", L"2k", L"", L"Søme name"};
        if (rig.window->typing) rig.enter(texts[below(texts.size())]);
    }

    void search() {
        if (!rig.window->search) return;
        const std::array texts{L"", L"a", L"bass", L"nothing at all"};
        if (oneIn(3)) rig.window->search->text = texts[below(texts.size())];
        rig.panel->onSearchKey(SearchKey(1 + below(6)));
    }

    void answer() {
        if (oneIn(4)) meanwhile();
        // Starting with 0 keeps the list from being empty, which below() could not take, even when
        // nothing in the menu can be picked.
        std::vector<int> ids{0};
        collectIds(rig.window->menu, ids);
        rig.window->picks = {ids[below(ids.size())]};
        // No path, the wave file and the preset file each come up a third of the time.
        rig.window->paths = {oneIn(3) ? "" : folder / (oneIn(2) ? "file.wav" : "file.veltrinox")};
    }

    engine::Rng dice;
    ScratchFolder folder;
};

TEST(RandomUse, KeepsTheHostInStepAndCanAllBeUndone) {
    const std::uint32_t seeds = kSanitized ? 12 : 40;
    for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Monkey monkey(seed);
        EditorRig& rig = monkey.rig;
        // Taken before the first act; undoing everything must lead back to exactly these bytes.
        const engine::Bytes first = soundOf(rig.sound);

        // One act takes only a few steps, so the first one is never dropped.
        for (int act = 0; act < 300 && rig.undoDepth() < editor::Edits::kUndoDepth - 25; ++act) {
            monkey.act();
            ASSERT_TRUE(rig.host.inStep()) << "act " << act;
        }
        while (rig.undoDepth() > 0) rig.press(Button::Undo);
        // Compared inside EXPECT_TRUE so that a failure does not print both byte arrays.
        EXPECT_TRUE(soundOf(rig.sound) == first);
        EXPECT_TRUE(rig.host.inStep());
        // Closing must also release any key of the strip that is still sounding.
        rig.close();
        EXPECT_TRUE(rig.host.sounding.empty());
    }
}

/// The first pixel that differs outside the areas.
std::optional<Area> staleSpot(Gdiplus::Bitmap shown, const Gdiplus::Bitmap& due, const std::vector<Area>& redrawn) {
    // Brings the old picture up to date inside the redrawn areas, as the screen would be. Whatever
    // still differs from the new frame was changed without being marked.
    for (const Area& area : redrawn)
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x) shown.SetPixel(x, y, due.GetPixel(x, y));
    const auto differing = std::ranges::mismatch(shown.pixels(), due.pixels()).in1;
    if (differing == shown.pixels().end()) return {};
    // Pixels run row by row: at a width of 1120, index 2245 is x 5, y 2.
    const auto place = int(differing - shown.pixels().begin());
    return Area{place % due.GetWidth(), place / due.GetWidth(), 1, 1};
}

TEST(RandomUse, NeverLeavesAStalePictureOnTheScreen) {
    Monkey monkey(5);
    EditorRig& rig = monkey.rig;
    for (int round = 0; round < (kSanitized ? 20 : 200); ++round) {
        monkey.act();
        // The act may have picked another window size, so each round goes back to 100 % and ticks
        // before taking its first picture.
        editor::preferences::setScalePercent(100);
        rig.tick();
        const Gdiplus::Bitmap shown = rig.frame();
        rig.settle();
        monkey.nudge();
        // A redraw of the whole window cannot leave anything stale, so there is nothing to
        // compare.
        if (rig.window->redraws > 0) continue;
        if (const auto spot = staleSpot(shown, rig.frame(), rig.window->redrawnAreas))
            ADD_FAILURE() << "round " << round << ", page " << int(rig.page()) << ", at " << spot->x << ", " << spot->y;
    }
}

struct PresetSteps : EditorTest {
    // A place counts along the browsing order, which is then translated into an index of kPresets.
    std::string nameAt(std::size_t place) const {
        return engine::kPresets[std::size_t(engine::Instrument::presetOrder()[place])].name;
    }
};

TEST_F(PresetSteps, AreAllTakenInOnePoll) {
    sound.pendingStep = 3;
    tick();
    // From the initial sound the first step lands on place 0, so three steps reach place 2 and two
    // back return to 0.
    EXPECT_EQ(sound.name(), nameAt(2));
    sound.pendingStep = -2;
    tick();
    EXPECT_EQ(sound.name(), nameAt(0));
}

TEST_F(PresetSteps, WaitUntilAnotherChangeIsWhole) {
    const auto first = sound.save();
    press(Button::NextPreset);
    sound.pendingStep = 1;
    // The step is already waiting when Undo is pressed. It must not slip into the undo; the next
    // tick takes it, counting from the restored sound.
    press(Button::Undo);
    EXPECT_EQ(sound.save(), first);

    tick();
    const auto expected = std::make_unique<engine::Instrument>();
    expected->step(1);
    EXPECT_EQ(editor::valuesOf(sound), editor::valuesOf(*expected));
}

} // namespace
} // namespace test
