/*
 * Gives the window tests a real PanelWindow inside a parent window on the shared screen, with a
 * recorder in the editor's place. The window's calls become text lines in a log, which a test
 * takes out with heard() and compares, while paints and ticks are counted instead. Two one-shot
 * hooks let a test act from inside a callback.
 */
#pragma once

#include "platform/Gdiplus.h"
#include "platform/PanelWindow.h"
#include "tests/support/Screen.h"

#include <sstream>
#include <utility>

#include <gmock/gmock.h>

namespace test {

/// Stands where the editor would, and writes down what its window tells it.
struct Listener : PanelEvents {
    void onPaint(Gdiplus::Graphics& graphics, bool) override {
        ++paints;
        graphics.FillRectangle(Gdiplus::SolidBrush(colour), {0, 0, 4000, 4000});
        // The hook is emptied before it runs, so a paint that it causes itself does not start it
        // again.
        if (whilePainting) std::exchange(whilePainting, nullptr)();
    }
    void onTimer() override { ++ticks; }
    void onDown(float x, float y, bool shift, bool command, bool doubleClick) override {
        note("down ", x, ",", y, shift ? " shift" : "", command ? " command" : "", doubleClick ? " double" : "");
    }
    void onMove(float x, float y, bool shift) override {
        if (notesMoves) note("move ", x, ",", y, shift ? " shift" : "");
    }
    void onUp() override { note("up"); }
    void onLeave() override {
        if (notesMoves) note("leave");
    }
    void onRight(float x, float y) override { note("right ", x, ",", y); }
    void onWheel(float x, float y, float delta, bool shift) override {
        note("wheel ", x, ",", y, " by ", delta, shift ? " shift" : "");
    }
    void onDrop(const std::string& path) override { note("drop ", path); }
    void onTyped(bool accepted) override { note(accepted ? "accepted" : "cancelled"); }
    void onSearchKey(SearchKey key) override { note("key ", static_cast<int>(key)); }

    template <class... Parts> void note(const Parts&... parts) {
        std::ostringstream line;
        (line << ... << parts);
        log.push_back(line.str());
        // The line is already in the log when the hook runs, and the hook may set another one for
        // the next event.
        if (onNextEvent) std::exchange(onNextEvent, nullptr)();
    }

    std::vector<std::string> log;
    bool notesMoves = false;
    int paints = 0, ticks = 0;
    Gdiplus::Color colour = Gdiplus::Color::fromArgb(0xFF102030);
    std::function<void()> onNextEvent, whilePainting;
};

/// A real window of 400 by 300 pixels on the private screen.
struct WindowRig : testing::Test {
    WindowRig() {
        // The screen is shared between tests, so the pointer is first put at a known place.
        screen.moveTo(1, 1);
        parent.show();
    }

    /// The events since the last call.
    std::vector<std::string> heard() { return std::exchange(editor.log, {}); }

    Screen& screen = Screen::shared();
    ParentWindow parent;
    Listener editor;
    // Declared last and so destroyed first, while the listener and the parent it was given still
    // exist.
    std::unique_ptr<PanelWindow> window = PanelWindow::open(parent.view(), 400, 300, editor);
};

} // namespace test
