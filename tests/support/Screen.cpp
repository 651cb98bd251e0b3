#include "tests/support/Screen.h"

#include "platform/native/Desktop.h"
#include "platform/native/Gtk.h"
#include "tests/support/Process.h"
#include "tests/support/Scratch.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

namespace test {
namespace {

using namespace platform::native;
using Clock = std::chrono::steady_clock;

std::vector<GtkWidget*> childrenOf(GtkWidget* widget) {
    std::vector<GtkWidget*> children;
    const auto add = [](GtkWidget* child, gpointer list) { static_cast<decltype(children)*>(list)->push_back(child); };
    if (GTK_IS_CONTAINER(widget)) gtk_container_foreach(GTK_CONTAINER(widget), add, &children);
    return children;
}

bool shows(GtkWidget* widget, const std::string& text) {
    const char* own = GTK_IS_LABEL(widget)    ? gtk_label_get_text(GTK_LABEL(widget))
                      : GTK_IS_WINDOW(widget) ? gtk_window_get_title(GTK_WINDOW(widget))
                                              : nullptr;
    if (own && std::string_view(own).find(text) != std::string_view::npos) return true;
    return std::ranges::any_of(childrenOf(widget), [&](GtkWidget* child) { return shows(child, text); });
}

/// The menu or dialog on top, once it is on the screen.
GtkWidget* modalOfType(GType type) {
    GtkWidget* modal = gtk_grab_get_current();
    return modal && g_type_is_a(G_OBJECT_TYPE(modal), type) && gtk_widget_get_mapped(modal) ? modal : nullptr;
}

/// The entry with that title in the deepest open submenu that has one.
GtkWidget* findEntry(GtkWidget* menu, const std::string& title) {
    if (!menu || !gtk_widget_get_mapped(menu)) return nullptr;
    GtkWidget* found = nullptr;
    for (GtkWidget* entry : childrenOf(menu)) {
        if (GTK_IS_SEPARATOR_MENU_ITEM(entry)) continue;
        if (GtkWidget* deeper = findEntry(gtk_menu_item_get_submenu(GTK_MENU_ITEM(entry)), title)) return deeper;
        if (!found && title == gtk_menu_item_get_label(GTK_MENU_ITEM(entry))) found = entry;
    }
    return found;
}

GtkWidget* rootMenu() {
    GtkWidget* menu = modalOfType(GTK_TYPE_MENU);
    while (menu && gtk_menu_shell_get_parent_shell(GTK_MENU_SHELL(menu)))
        menu = gtk_menu_shell_get_parent_shell(GTK_MENU_SHELL(menu));
    return menu;
}

GtkWidget* fileChooserIn(GtkWidget* widget) {
    if (GTK_IS_FILE_CHOOSER_WIDGET(widget)) return widget;
    for (GtkWidget* child : childrenOf(widget))
        if (GtkWidget* found = fileChooserIn(child)) return found;
    return nullptr;
}

/// A file panel makes its accept button sensitive once it knows its folder, and a moment after its name field
/// changes it looks at the new name on a timer of its own. Closed before that timer while it still finishes a look-up,
/// it gets that timer on a panel that is already taken apart.
bool isSettled(GtkWidget* panel) {
    return gtk_widget_is_sensitive(gtk_dialog_get_widget_for_response(GTK_DIALOG(panel), GTK_RESPONSE_ACCEPT)) &&
           !g_main_context_find_source_by_user_data(nullptr, fileChooserIn(panel));
}

void giveKeyboard(Screen& screen, GtkWidget* window) {
    gdk_window_focus(gtk_widget_get_window(window), GDK_CURRENT_TIME);
    EXPECT_TRUE(screen.waitUntil([&] { return gtk_window_is_active(GTK_WINDOW(window)); }));
}

/// Counts a frame clock's frames from the first time it flushes the events that came before.
struct FrameWatch {
    explicit FrameWatch(GdkFrameClock* frameClock) : clock(GDK_FRAME_CLOCK(g_object_ref(frameClock))) {
        connect<&FrameWatch::flushed>(clock.get(), "flush-events", this);
        // The flush comes on its own, and it may be put off while a frame that has begun runs to its end.
        gdk_frame_clock_request_phase(clock.get(), GDK_FRAME_CLOCK_PHASE_FLUSH_EVENTS);
        gdk_frame_clock_request_phase(clock.get(), GDK_FRAME_CLOCK_PHASE_UPDATE);
    }
    ~FrameWatch() { disconnect(clock.get(), this); }
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    void flushed() {
        if (frameAtFlush >= 0) return;
        frameAtFlush = gdk_frame_clock_get_frame_counter(clock.get());
        // The frame asked for above may have been the one that was under way.
        gdk_frame_clock_request_phase(clock.get(), GDK_FRAME_CLOCK_PHASE_UPDATE);
    }
    /// A whole frame has begun since the flush, so that what the events asked for is drawn.
    bool done() const { return frameAtFlush >= 0 && gdk_frame_clock_get_frame_counter(clock.get()) > frameAtFlush; }

    /// Asks for the flush and the frame once more. The first requests to a window that has only just been mapped can
    /// be lost: its clock is then neither frozen nor has anything scheduled, and it stays so until somebody asks
    /// again. A phase that is already pending is not run twice for being asked for twice.
    void askAgain() const {
        if (done()) return;
        gdk_frame_clock_request_phase(clock.get(), GDK_FRAME_CLOCK_PHASE_FLUSH_EVENTS);
        gdk_frame_clock_request_phase(clock.get(), GDK_FRAME_CLOCK_PHASE_UPDATE);
    }

    OwnedObject<GdkFrameClock> clock;
    gint64 frameAtFlush = -1;
};

/// GTK holds the last pointer motion back until a frame clock flushes the events, which a frame already under way
/// may have done before the motion came: its end proves nothing, so this waits for a flush instead.
void awaitNextFrames(Screen& screen) {
    std::vector<OwnedObject<GtkWidget>> windows;
    const Owned<GList, g_list_free> toplevels(gtk_window_list_toplevels());
    for (GList* each = toplevels.get(); each; each = each->next)
        windows.emplace_back(GTK_WIDGET(g_object_ref(each->data)));
    for (const auto& window : windows) {
        if (!gtk_widget_get_mapped(window.get())) continue;
        const FrameWatch watch(gtk_widget_get_frame_clock(window.get()));
        EXPECT_TRUE(screen.waitUntil([&] {
            watch.askAgain();
            return !gtk_widget_get_mapped(window.get()) || watch.done();
        }));
    }
}

std::string number(Screen::Button button) {
    return std::to_string(static_cast<int>(button));
}

void setDoubleClickTime(int milliseconds) {
    g_object_set(gtk_settings_get_default(), "gtk-double-click-time", milliseconds, nullptr);
}

} // namespace

struct Screen::Server {
    struct Step {
        std::function<bool()> condition;
        Action action;
    };

    Server() : stepTimer(5, this) {}

    void takeStep() {
        if (!steps.empty() && steps.front().condition()) {
            const Action action = std::move(steps.front().action);
            steps.pop_front();
            action();
        } else if (GtkWidget* modal = gtk_grab_get_current()) {
            if (Clock::now() - lastProgress < std::chrono::seconds(30)) return;
            ADD_FAILURE() << "nothing deals with this " << G_OBJECT_TYPE_NAME(modal);
            steps.clear();
            if (GTK_IS_MENU(modal))
                gtk_menu_shell_cancel(GTK_MENU_SHELL(rootMenu()));
            else
                gtk_widget_hide(modal);
        }
        lastProgress = Clock::now();
    }

    ScratchFolder folder;
    Process xvfb{{"Xvfb", "-displayfd", "1", "-screen", "0", "2400x1700x24", "-nolisten", "tcp", "-noreset"},
                 folder / "server.log"};
    std::deque<Step> steps;
    Clock::time_point lastProgress = Clock::now();
    Timer<&Server::takeStep> stepTimer;
};

Screen& Screen::shared() {
    static Screen screen;
    return screen;
}

Screen::Screen() : server(std::make_unique<Server>()) {
    // The server picks a free display number and prints it, on a line of its own, when it is ready.
    std::string display;
    server->xvfb.awaitReady([&] {
        std::istringstream log(server->xvfb.output());
        while (std::getline(log, display) && !log.eof())
            if (!display.empty() && display.find_first_not_of("0123456789") == std::string::npos) return true;
        return false;
    });
    setenv("DISPLAY", (":" + display).c_str(), 1);
    setenv("GDK_BACKEND", "x11", 1);
    setenv("GDK_SCALE", "1", 1);
    setenv("GDK_GL", "disable", 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    setenv("GIO_USE_VFS", "local", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    if (!connectToDisplay()) throw std::runtime_error("cannot connect to display :" + display);
    g_log_set_always_fatal(G_LOG_LEVEL_CRITICAL);
    g_object_set(gtk_settings_get_default(), "gtk-enable-animations", false, nullptr);
    setDoubleClickTime(0);
}

Screen::~Screen() = default;

void Screen::settle() {
    do {
        gdk_display_sync(gdk_display_get_default());
        g_main_context_iteration(nullptr, false);
    } while (gdk_events_pending());
    // One more pass for what those events have put off.
    g_main_context_iteration(nullptr, false);
}

void Screen::xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"env", "LC_ALL=C.UTF-8", "xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    Process tool(command, server->folder / "xdotool.log");
    EXPECT_EQ(tool.wait(), 0) << tool.output();
    settle();
}

void Screen::moveTo(int x, int y) {
    xdotool({"mousemove", std::to_string(x), std::to_string(y)});
    awaitNextFrames(*this);
}

void Screen::press(Button button) {
    xdotool({"mousedown", number(button)});
}

void Screen::release(Button button) {
    xdotool({"mouseup", number(button)});
}

void Screen::click(int x, int y, Button button) {
    moveTo(x, y);
    xdotool({"mousedown", number(button), "mouseup", number(button)});
}

void Screen::doubleClick(int x, int y) {
    click(x, y);
    // However busy the machine is, the second click is in time.
    setDoubleClickTime(G_MAXINT / 2);
    xdotool({"mousedown", "1", "mouseup", "1"});
    setDoubleClickTime(0);
}

void Screen::drag(int fromX, int fromY, int toX, int toY) {
    moveTo(fromX, fromY);
    press();
    moveTo((fromX + toX) / 2, (fromY + toY) / 2);
    moveTo(toX, toY);
    release();
}

void Screen::key(const std::string& name) {
    xdotool({"key", "--delay", "0", name});
}

void Screen::holding(const std::string& key, const Action& action) {
    xdotool({"keydown", key});
    action();
    xdotool({"keyup", key});
}

void Screen::type(const std::string& utf8) {
    xdotool({"type", "--delay", "0", "--", utf8});
}

bool Screen::waitUntil(const std::function<bool()>& condition) {
    return test::waitUntil([&] {
        settle();
        return condition();
    });
}

Gdiplus::Bitmap Screen::screenshot(Area area) {
    const OwnedObject<GdkPixbuf> shot(
        gdk_pixbuf_get_from_window(gdk_get_default_root_window(), area.x, area.y, area.w, area.h));
    const guint8* bytes = gdk_pixbuf_read_pixels(shot.get());
    const int stride = gdk_pixbuf_get_rowstride(shot.get()), channels = gdk_pixbuf_get_n_channels(shot.get());
    Gdiplus::Bitmap picture(area.w, area.h);
    for (int y = 0; y < area.h; ++y) {
        for (int x = 0; x < area.w; ++x) {
            const guint8* rgb = bytes + y * stride + x * channels;
            picture.SetPixel(x, y, {255, rgb[0], rgb[1], rgb[2]});
        }
    }
    return picture;
}

void Screen::when(std::function<bool()> condition, Action action) {
    server->steps.push_back({std::move(condition), std::move(action)});
}

void Screen::whenMenuOpens(Action action) {
    when([] { return rootMenu() != nullptr; }, std::move(action));
}

void Screen::whenDialogShows(const std::string& text, Action action) {
    when([text] { return modalOfType(GTK_TYPE_DIALOG) && shows(gtk_grab_get_current(), text); },
         [this, action = std::move(action)] {
             giveKeyboard(*this, gtk_grab_get_current());
             action();
         });
}

void Screen::pickFromMenu(std::vector<std::string> titles) {
    whenMenuOpens([this, titles = std::move(titles)] {
        for (const std::string& title : titles) clickMenuEntry(title);
    });
}

void Screen::answerPanel(const std::string& title, const std::string& path) {
    whenDialogShows(title, [this, title, path] {
        GtkWidget* panel = gtk_grab_get_current();
        if (title == "Open") key("ctrl+l");
        // Typed key by key, a path would race with the panel's completion of it.
        GtkEntry* field = GTK_ENTRY(gtk_window_get_focus(GTK_WINDOW(panel)));
        if (!path.empty()) gtk_entry_set_text(field, path.c_str());
        // The panel takes a typed path only when it has looked at the folder.
        EXPECT_TRUE(waitUntil([&] { return isSettled(panel); }));
        key("Return");
    });
}

void Screen::cancelPanel(const std::string& title) {
    whenDialogShows(title, [this] {
        GtkWidget* panel = gtk_grab_get_current();
        EXPECT_TRUE(waitUntil([&] { return isSettled(panel); }));
        key("Escape");
    });
}

bool Screen::stepsDone() const {
    return server->steps.empty();
}

std::vector<std::string> Screen::menuEntries() const {
    std::vector<std::string> entries;
    for (GtkWidget* entry : childrenOf(rootMenu())) {
        if (GTK_IS_SEPARATOR_MENU_ITEM(entry)) {
            entries.emplace_back("-");
            continue;
        }
        std::string& text = entries.emplace_back(gtk_menu_item_get_label(GTK_MENU_ITEM(entry)));
        if (GTK_IS_CHECK_MENU_ITEM(entry) && gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(entry)))
            text += " [checked]";
        if (!gtk_widget_get_sensitive(entry)) text += " [disabled]";
    }
    return entries;
}

void Screen::clickMenuEntry(const std::string& title) {
    GtkWidget* entry = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (entry = findEntry(rootMenu(), title)) != nullptr; })) << "no entry " << title;
    GtkAllocation box{};
    gtk_widget_get_allocation(entry, &box);
    int x = 0, y = 0;
    gdk_window_get_root_coords(gtk_widget_get_window(entry), box.x + box.width / 2, box.y + box.height / 2, &x, &y);
    click(x, y);
}

ParentWindow::ParentWindow() : window(gtk_window_new(GTK_WINDOW_TOPLEVEL)) {
    gtk_window_set_resizable(GTK_WINDOW(window), false);
    gtk_window_move(GTK_WINDOW(window), 0, 0);
}

ParentWindow::~ParentWindow() {
    EXPECT_TRUE(screen.stepsDone()) << "a menu or dialog that the test expected never came";
    gtk_widget_destroy(GTK_WIDGET(window));
}

void ParentWindow::show() {
    gtk_widget_show(GTK_WIDGET(window));
    // A view added to a window that is already showing takes no clicks until the server has resized that window.
    const auto laidOut = [](GtkWidget* view) { return gtk_widget_get_allocated_width(view) > 1; };
    EXPECT_TRUE(screen.waitUntil([&] { return std::ranges::all_of(childrenOf(GTK_WIDGET(window)), laidOut); }));
    gtk_test_widget_wait_for_draw(GTK_WIDGET(window));
    giveKeyboard(screen, GTK_WIDGET(window));
}

Area ParentWindow::area() const {
    return {0, 0, gtk_widget_get_allocated_width(GTK_WIDGET(window)),
            gtk_widget_get_allocated_height(GTK_WIDGET(window))};
}

Gdiplus::Bitmap ParentWindow::screenshot() {
    gtk_test_widget_wait_for_draw(GTK_WIDGET(window));
    return screen.screenshot(area());
}

} // namespace test
