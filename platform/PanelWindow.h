#pragma once

#include "platform/MenuItem.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Gdiplus {
class Graphics;
}

/// A rectangle in pixels.
struct Area {
    int x = 0, y = 0, w = 0, h = 0;

    bool operator==(const Area&) const = default;
};

/// The keys that the search field hands on instead of acting on them.
enum class SearchKey { Up = 1, Down, Return, Escape, PageUp, PageDown };

/// What a window tells its editor: on the user-interface thread, in pixels from the view's top left corner.
class PanelEvents {
public:
    virtual ~PanelEvents() = default;

    virtual void onPaint(Gdiplus::Graphics& graphics, bool full) = 0;
    /// Thirty times a second, also while a menu, panel or message is open.
    virtual void onTimer() = 0;
    /// A double click arrives as two presses, the second one flagged. `command` is the Control key on Linux.
    virtual void onDown(float x, float y, bool shift, bool command, bool doubleClick) = 0;
    /// Hovering and dragging alike; a drag goes on outside the view.
    virtual void onMove(float x, float y, bool shift) = 0;
    virtual void onUp() = 0;
    virtual void onLeave() = 0;
    virtual void onRight(float x, float y) = 0;
    /// `delta` is in notches, upwards positive, within -3..3 and never 0.
    virtual void onWheel(float x, float y, float delta, bool shift) = 0;
    virtual void onDrop(const std::string& path) = 0;
    /// The text field was left: with Return (accepted), or with Escape, Tab or a click elsewhere.
    virtual void onTyped(bool accepted) = 0;
    virtual void onSearchKey(SearchKey key) = 0;
};

/// The editor's view inside the host's window, with its text fields, menus and dialogs. User-interface thread only.
///
/// Menus, panels and messages run a nested event loop, in which the host may close the editor. An owner therefore
/// never deletes itself directly:
///
///     window->close();
///     PanelWindow::afterEvents([this] { delete this; });
class PanelWindow {
public:
    enum class Cursor { Arrow, Hand, Crosshair, ResizeLeftRight, OpenHand };

    /// Opens a view inside `parent`, the host's native view (which may be null). Null when there is no display.
    static std::unique_ptr<PanelWindow> open(void* parent, int w, int h, PanelEvents& events);

    /// Runs `release` once no event handler of any window is running: at once, or when the outermost has returned.
    /// Waiting calls run in the order they were made.
    static void afterEvents(std::function<void()> release);

    /// Closes the window if that has not happened yet.
    virtual ~PanelWindow() = default;

    /// Takes the view off the screen. No event follows, a running modal call answers 0 or empty at once, and every
    /// later call does nothing.
    virtual void close() = 0;

    /// The native view, for the host.
    virtual void* native() const = 0;

    /// Asks for a paint. Like `resize`, it may be called during one.
    virtual void redraw() = 0;
    virtual void redrawArea(const Area&) { redraw(); }
    /// A drag stays with the view that took the press, so there is nothing to do by default.
    virtual void capture(bool) {}
    virtual void cursor(Cursor shape) = 0;
    virtual void resize(int w, int h) = 0;

    /// Shows a menu and answers the picked entry's id, or 0 when it was dismissed.
    virtual int popup(const std::vector<MenuItem>& items, int x, int y) = 0;

    /// Opens the one-line text field with `text` selected. It reports through `onTyped`.
    virtual void typeStart(const std::wstring& text, int x, int y, int w, int h) = 0;
    /// Closes the text field, which reports nothing more, and answers its text (empty when none was open).
    virtual std::wstring typeEnd() = 0;

    /// Opens the search field. It reports through `onSearchKey`; typing is read with `searchText`.
    virtual void searchStart(const std::wstring& text, int x, int y, int w, int h) = 0;
    virtual std::wstring searchText() const = 0;
    virtual void searchFocus() = 0;
    virtual void searchEnd() = 0;

    /// Asks for a file with one of the extensions `types` (without dots). Empty when cancelled.
    virtual std::string askOpen(const std::vector<std::string>& types) = 0;
    /// Asks where to save. The answer ends in `ext` (given without its dot), and the user has agreed to replace a
    /// file that is there. Empty when cancelled.
    virtual std::string askSave(const std::string& folder, const std::string& name, const std::string& ext) = 0;
    /// Shows a message and returns when it has been acknowledged.
    virtual void message(const wchar_t* text) = 0;
};
