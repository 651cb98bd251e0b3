#pragma once

#include "platform/PanelWindow.h"

namespace platform::native {

class Canvas;

struct Pointer {
    float x = 0, y = 0;
    bool shift = false;
    bool command = false; ///< The Control key.
};

/// A surface of fixed size in the host's window that paints itself, takes the pointer and dropped files, and keeps a
/// timer. The parent and the handle are GTK widgets, the parent a container.
class View {
public:
    /// The view may be destroyed during any of these calls.
    class Delegate {
    public:
        virtual void painting(Canvas& canvas) = 0;
        virtual void ticked() = 0;
        /// `clicks` counts the presses in quick succession on one spot, from 1.
        virtual void pressed(Pointer at, int clicks) = 0;
        virtual void rightPressed(Pointer at) = 0;
        virtual void moved(Pointer at) = 0;
        virtual void released() = 0;
        virtual void left() = 0;
        /// Upwards is positive. A `precise` device (a touchpad) counts in points, a wheel in notches.
        virtual void scrolled(Pointer at, float amount, bool precise) = 0;
        virtual void dropped(const std::string& path) = 0;

    protected:
        ~Delegate() = default;
    };

    View(void* parent, int w, int h, int ticksPerSecond, Delegate& delegate);
    ~View();

    void* handle() const;
    void redraw();
    void resize(int w, int h);
    void setCursor(PanelWindow::Cursor shape);

private:
    class Widget;
    std::unique_ptr<Widget> widget;
};

} // namespace platform::native
