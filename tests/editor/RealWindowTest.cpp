/*
 * Runs the plugin in a real host window with real mouse, keys, menus and file panels, and judges
 * it by the saved state, the file written or the audio heard. Answers to a menu or panel are
 * prepared before the click that opens it. Results that take time are waited for.
 */
#include "tests/support/RealWindow.h"
#include "editor/layout/StripLayout.h"
#include "editor/pages/WaveMenus.h"

#include <sndfile.h>

namespace test {
namespace {

using editor::Box;
using editor::Layout;

TEST_F(RealWindow, AKnobIsDraggedAValueTypedAndAnEffectMoved) {
    const Point sub = centreOf(Param::SubLevel);
    const Gdiplus::Bitmap before = parent.screenshot();
    drag(sub, {sub.x, sub.y - 85});
    EXPECT_NEAR(saved()->value(Param::SubLevel), 0.5, 1e-4);
    EXPECT_FALSE(parent.screenshot() == before);

    screen.holding("ctrl", [&] { click(centreOf(Param::FilterCutoff)); });
    screen.type("1.5k");
    screen.key("Return");
    EXPECT_TRUE(screen.waitUntil([&] { return std::abs(saved()->real(Param::FilterCutoff) - 1500) < 0.1f; }));

    press(Button::FxTab);
    drag(Layout::tileAt(4).centre(), {110, 100});
    // The tile is inserted at the front and those before its old place move up one, rather than
    // the two changing places.
    EXPECT_EQ(saved()->effects.order.load(), (engine::FxOrder{4, 0, 1, 2, 3, 6, 5}));
    press(Button::Undo);
    EXPECT_EQ(saved()->effects.order.load(), engine::kFxDefault);
}

TEST_F(RealWindow, ADrawnWaveIsSavedForOtherPrograms) {
    press(Button::Preview1);
    constexpr Box kCanvas = Layout::drawArea;
    drag({kCanvas.x, kCanvas.y}, {kCanvas.right(), kCanvas.bottom()});
    const std::string path = editor::waveFolder() + "/Falling.wav";
    screen.answerPanel("Save", path);
    press(Button::SaveWave);

    SF_INFO info{};
    SNDFILE* reader = sf_open(path.c_str(), SFM_READ, &info);
    ASSERT_NE(reader, nullptr);
    Signal samples(2048);
    EXPECT_EQ(sf_read_float(reader, samples.data(), 2048), info.frames);
    sf_close(reader);
    // A stroke from the top left to the bottom right falls from 1 to -1 over 2048 samples, hence 1
    // - i / 1024. The outermost samples are left out.
    for (std::size_t i = 4; i < 2044; i += 40) EXPECT_NEAR(samples[i], 1 - double(i) / 1024, 0.005) << i;
}

TEST_F(RealWindow, TheKeyboardStripOpensAndPlays) {
    screen.pickFromMenu({"Saw"});
    click(centreOf(Param::Osc1Wave));
    press(Button::Keyboard);
    ASSERT_TRUE(screen.waitUntil([&] { return parent.area().h == 780; }));

    // The lowest key is note 36, so key 21 is note 57, the A at 220 Hz.
    const Box a = editor::keyBox(21, false);
    screen.moveTo(int(a.centre().x), 760);
    screen.press();
    const Signal held = listen(0.5);
    screen.release();
    EXPECT_GT(rms(held), 0.02);
    EXPECT_NEAR(cents(pitchNear(held, 220, 44100), 220), 0, 5);
    listen(1);
    EXPECT_LT(rms(listen(0.1)), 1e-4);
    press(Button::Keyboard);
}

TEST_F(RealWindow, ThePluginMayGoWhileItsSettingsMenuIsOpen) {
    // The unload happens inside the press below, while the menu is still open and the editor's own
    // code is waiting for it.
    screen.whenMenuOpens([&] { host.unload(); });
    press(Button::Settings);
    EXPECT_TRUE(screen.stepsDone());
    host.load(module.factory());
    EXPECT_NE(host.openEditor(parent.view()), nullptr);
}

} // namespace
} // namespace test
