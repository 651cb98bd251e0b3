#pragma once

#include "platform/GdiplusTypes.h"
#include "platform/PanelWindow.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

/// A private X server with a real pointer and keyboard, shared by the tests of one process and by the programs they
/// start. It has no window manager: a new window appears at the top left, and keys go to the window under the pointer.
///
/// Every input call returns when this process has handled the events. One that opens a menu or dialog therefore stays
/// in that modal loop, so say beforehand what is to happen there:
///
///     screen.pickFromMenu({"Size", "150 %"});
///     screen.click(1050, 30);
///
/// Such steps run in the order they were queued. A menu or dialog that no step deals with fails the test.
class Screen {
public:
    enum class Button { Left = 1, Middle, Right, WheelUp, WheelDown };
    using Action = std::function<void()>;

    /// Starts the server at the first call, and throws when that fails.
    static Screen& shared();

    /// Runs xdotool with any of its commands.
    void xdotool(const std::vector<std::string>& arguments);
    void moveTo(int x, int y);
    void press(Button button = Button::Left);
    void release(Button button = Button::Left);
    /// Never counts as the second half of a double click.
    void click(int x, int y, Button button = Button::Left);
    void doubleClick(int x, int y);
    void drag(int fromX, int fromY, int toX, int toY);
    /// Keys have their X names: "Return", "Escape", "Page_Up", "ctrl+a", "shift".
    void key(const std::string& name);
    void holding(const std::string& key, const Action& action);
    void type(const std::string& utf8);

    /// Runs the event loop until `condition` holds. False when it never does.
    [[nodiscard]] bool waitUntil(const std::function<bool()>& condition);
    /// What is on the screen now, whichever program drew it. `Bitmap::Save` writes it out to be looked at.
    Gdiplus::Bitmap screenshot(Area area);

    // Steps for this process's menus and dialogs.
    void when(std::function<bool()> condition, Action action);
    void whenMenuOpens(Action action);
    /// For a dialog that has `text` in its title or in a label. It gets the keyboard.
    void whenDialogShows(const std::string& text, Action action);
    /// Clicks its way through the titles of a menu and its submenus.
    void pickFromMenu(std::vector<std::string> titles);
    /// Puts `path` into the panel titled "Open" or "Save" and confirms. An empty one keeps the suggested name.
    void answerPanel(const std::string& title, const std::string& path);
    /// Closes the panel titled "Open" or "Save" with Escape, once it has settled as `answerPanel` waits for it to.
    void cancelPanel(const std::string& title);
    bool stepsDone() const;

    /// The open menu, one text an entry: "-" for a separator, else its title, followed by " [checked]" and
    /// " [disabled]" where they apply.
    std::vector<std::string> menuEntries() const;
    void clickMenuEntry(const std::string& title);

private:
    Screen();
    ~Screen();
    void settle();

    struct Server;
    std::unique_ptr<Server> server;
};

/// A window of the kind a host gives to an editor. Its content starts at the screen's origin, so that view and screen
/// coordinates are the same, and it follows the size of that content.
class ParentWindow {
public:
    ParentWindow();
    ~ParentWindow();

    /// What to hand to `PanelWindow::open`, `Panel::create` or `Host::openEditor`.
    void* view() const { return window; }

    /// Call this once the editor is inside. It returns when the window has been painted and has the keyboard.
    void show();
    Area area() const;
    /// Lets a paint that is due happen first.
    Gdiplus::Bitmap screenshot();

private:
    Screen& screen = Screen::shared();
    void* window;
};

} // namespace test
