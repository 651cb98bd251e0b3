// The built plugin in a host, its editor in a real window, and a real pointer and keyboard.
#include "editor/layout/Layout.h"
#include "editor/layout/StripLayout.h"
#include "editor/pages/WaveMenus.h"
#include "engine/sound/Instrument.h"
#include "host/Host.h"
#include "tests/support/Meters.h"
#include "tests/support/Screen.h"

#include <gtest/gtest.h>
#include <sndfile.h>

namespace test {
namespace {

using editor::Box;
using editor::Button;
using editor::Layout;
using editor::Point;
using engine::Param;

struct RealWindow : testing::Test {
    RealWindow() {
        host.load(module.factory());
        host.openEditor(parent.view());
        parent.show();
    }
    ~RealWindow() override { host.closeEditor(); }

    void click(Point at) { screen.click(int(at.x), int(at.y)); }
    void press(Button button) { click(layout.buttons[button].centre()); }
    void drag(Point from, Point to) { screen.drag(int(from.x), int(from.y), int(to.x), int(to.y)); }
    Point centreOf(Param param) const {
        return std::ranges::find(layout.ctls, param, &editor::Ctl::param)->box.centre();
    }

    /// The sound as the host would keep it in its project.
    std::unique_ptr<engine::Instrument> saved() {
        auto sound = std::make_unique<engine::Instrument>();
        const engine::Bytes state = host.saveState();
        EXPECT_TRUE(sound->load(engine::ByteSpan(state).subspan(sizeof(std::uint32_t))));
        return sound;
    }

    Signal listen(double seconds) {
        Signal frames(2 * std::size_t(seconds * 44100)), left;
        host.render(frames);
        for (std::size_t i = 0; i < frames.size(); i += 2) left.push_back(frames[i]);
        return left;
    }

    Screen& screen = Screen::shared();
    ParentWindow parent;
    host::Module module{VELTRINOX_BUILD_DIR "/Veltrinox.so"};
    host::Host host;
    const Layout layout = editor::layout({}, {});
};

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
    for (std::size_t i = 4; i < 2044; i += 40) EXPECT_NEAR(samples[i], 1 - double(i) / 1024, 0.005) << i;
}

TEST_F(RealWindow, TheKeyboardStripOpensAndPlays) {
    screen.pickFromMenu({"Saw"});
    click(centreOf(Param::Osc1Wave));
    press(Button::Keyboard);
    ASSERT_TRUE(screen.waitUntil([&] { return parent.area().h == 780; }));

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
    screen.whenMenuOpens([&] { host.unload(); });
    press(Button::Settings);
    EXPECT_TRUE(screen.stepsDone());
    host.load(module.factory());
    EXPECT_NE(host.openEditor(parent.view()), nullptr);
}

} // namespace
} // namespace test
