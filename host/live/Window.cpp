#include "host/live/Window.h"

#include "host/Host.h"
#include "host/live/Bar.h"
#include "platform/native/Gtk.h"

#include <algorithm>
#include <csignal>

#include <glib-unix.h>

namespace host {
namespace {

using namespace platform::native;

constexpr int kIdleMilliseconds = 30;

class Window {
public:
    Window(Host& channel, const std::string& missing) : host(channel), bar(channel, missing) {
        gtk_window_set_title(GTK_WINDOW(window.get()), "Veltrinox");
        // A window that the user cannot resize follows the size of its content, down as well as up.
        gtk_window_set_resizable(GTK_WINDOW(window.get()), false);
        connect<&Window::closeAsked>(window.get(), "delete-event", this);
        connect<&Window::placed>(window.get(), "configure-event", this);
        connect<&Window::pressed>(window.get(), "button-press-event", this);

        // The editor takes the size it asks for, up to what the screen has room for above the bar; beyond that it
        // scrolls, and the bar stays in view.
        GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
        gtk_container_add(GTK_CONTAINER(window.get()), column);
        gtk_scrolled_window_set_propagate_natural_width(scroller(), true);
        gtk_scrolled_window_set_propagate_natural_height(scroller(), true);
        gtk_box_pack_start(GTK_BOX(column), editorArea, true, true, 0);
        gtk_box_pack_end(GTK_BOX(column), bar.widget(), false, false, 0);
        gtk_widget_show(editorArea);
        gtk_widget_show(column);

        host.onHint = [this](const char* text) { bar.showHint(text); };
        // The editor changes its size when its scale changes, and the bar with it.
        host.onEditorResized = [this] {
            bar.followEditor();
            fitToScreen();
        };
        host.openEditor(editorArea);
        fitToScreen();
        gtk_widget_show(window.get());
    }

    ~Window() {
        host.onHint = nullptr;
        host.onEditorResized = nullptr;
        for (const guint watch : signalWatches) g_source_remove(watch);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void run() const {
        while (open) g_main_context_iteration(nullptr, true);
    }

private:
    void idle() { host.idle(); }

    GtkScrolledWindow* scroller() const { return GTK_SCROLLED_WINDOW(editorArea); }

    /// The window's largest size is the work area of the screen it is on, less the window manager's frame.
    void fitToScreen() {
        GdkDisplay* display = gtk_widget_get_display(window.get());
        GdkWindow* shown = gtk_widget_get_window(window.get());
        GdkMonitor* monitor = shown ? gdk_display_get_monitor_at_window(display, shown) : nullptr;
        if (!monitor) monitor = gdk_display_get_primary_monitor(display);
        if (!monitor) monitor = gdk_display_get_monitor(display, 0);
        if (!monitor) return;
        GdkRectangle room{};
        gdk_monitor_get_workarea(monitor, &room);
        if (shown) {
            GdkRectangle frame{};
            gdk_window_get_frame_extents(shown, &frame);
            room.width -= frame.width - gdk_window_get_width(shown);
            room.height -= frame.height - gdk_window_get_height(shown);
        }
        int barHeight = 0;
        gtk_widget_get_preferred_height(bar.widget(), nullptr, &barHeight);
        gtk_scrolled_window_set_max_content_width(scroller(), std::max(1, room.width));
        gtk_scrolled_window_set_max_content_height(scroller(), std::max(1, room.height - barHeight));
    }

    /// The window manager has framed or moved the window, perhaps onto another screen.
    bool placed(GdkEvent*) {
        fitToScreen();
        return false;
    }

    bool pressed(GdkEventButton*) {
        bar.pressedElsewhere();
        return false;
    }

    bool closeAsked(GdkEvent*) {
        close();
        return true;
    }

    /// Closing the editor also ends a menu or dialog of its, in whose loop this may be running.
    void close() {
        bar.close();
        host.closeEditor();
        open = false;
    }

    /// Ctrl-C ends the program like the close button does, so that the project is saved.
    guint closeOn(int signal) {
        const auto handler = [](gpointer self) -> gboolean {
            static_cast<Window*>(self)->close();
            return G_SOURCE_CONTINUE;
        };
        return g_unix_signal_add(signal, handler, this);
    }

    Host& host;
    OwnedWidget window = own(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    GtkWidget* editorArea = gtk_scrolled_window_new(nullptr, nullptr);
    Bar bar;
    Timer<&Window::idle> idleTimer{kIdleMilliseconds, this};
    std::array<guint, 3> signalWatches{closeOn(SIGINT), closeOn(SIGTERM), closeOn(SIGHUP)};
    bool open = true;
};

} // namespace

void runWindow(Host& host, const std::string& missing) {
    Window(host, missing).run();
}

} // namespace host
