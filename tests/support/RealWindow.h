// The built plugin in a host, its editor in a real window, and a real pointer and keyboard.
#pragma once

#include "editor/layout/Layout.h"
#include "engine/bytes/Bytes.h"
#include "engine/sound/Instrument.h"
#include "host/Host.h"
#include "tests/support/Meters.h"
#include "tests/support/Screen.h"

#include <gtest/gtest.h>

namespace test {

using editor::Button;
using editor::Point;
using engine::Param;

// Members are built in the order of their declaration and destroyed in reverse, so the host goes
// before the module that holds the plugin's code, and both go before the parent window.
struct RealWindow : testing::Test {
    RealWindow() {
        host.load(module.factory());
        host.openEditor(parent.view());
        parent.show();
    }
    // The editor closes while its parent window still exists.
    ~RealWindow() override { host.closeEditor(); }

    // Layout points serve as screen coordinates because ParentWindow places itself at 0, 0.
    // Fractions are cut off.
    void click(Point at) { screen.click(int(at.x), int(at.y)); }
    void press(Button button) { click(layout.buttons[button].centre()); }
    void drag(Point from, Point to) { screen.drag(int(from.x), int(from.y), int(to.x), int(to.y)); }
    // The parameter must have a control in the layout, since the result of the search is
    // dereferenced directly.
    Point centreOf(Param param) const {
        return std::ranges::find(layout.ctls, param, &editor::Ctl::param)->box.centre();
    }

    /// The sound as the host would keep it in its project.
    std::unique_ptr<engine::Instrument> saved() {
        auto sound = std::make_unique<engine::Instrument>();
        const engine::Bytes state = host.saveState();
        // The state opens with a std::uint32_t that load() is not given.
        const auto bytes = engine::ByteSpan(state).subspan(sizeof(std::uint32_t));
        bool mapsKnobs = false;
        EXPECT_TRUE(sound->load(bytes.data(), bytes.size(), nullptr, &mapsKnobs));
        return sound;
    }

    // Keeps the left channel only: 0.5 s renders 44100 interleaved floats and returns 22050.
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
    const editor::Layout layout = editor::layout({}, {});
};

} // namespace test
