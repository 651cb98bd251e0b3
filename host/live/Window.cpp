#include "host/live/Window.h"

#include "host/Host.h"
#include "host/live/Bar.h"
#include "platform/native/Gtk.h"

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

        GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
        gtk_container_add(GTK_CONTAINER(window.get()), column);
        gtk_box_pack_end(GTK_BOX(column), bar.widget(), false, false, 0);
        gtk_widget_show(column);

        host.onHint = [this](const char* text) { bar.showHint(text); };
        // The editor changes its size when its scale changes.
        host.onEditorResized = [this] { bar.followEditor(); };
        host.openEditor(column);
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
