#include "host/live/Window.h"

#include "host/Host.h"
#include "host/Options.h"
#include "platform/native/Gtk.h"

#include <csignal>

#include <glib-unix.h>

namespace host {
namespace {

using namespace platform::native;

constexpr int kIdleMilliseconds = 30;
constexpr int kSpacing = 6;
constexpr int kPlayButtonWidth = 72;

class Window {
public:
    explicit Window(Host& channel) : host(channel), idleTimer(kIdleMilliseconds, this) {
        gtk_window_set_title(GTK_WINDOW(window.get()), "Veltrinox");
        // A window that the user cannot resize follows the size of its content, down as well as up.
        gtk_window_set_resizable(GTK_WINDOW(window.get()), false);
        connect<&Window::closeAsked>(window.get(), "delete-event", this);

        GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
        gtk_container_add(GTK_CONTAINER(window.get()), column);
        gtk_box_pack_end(GTK_BOX(column), transportBar(), false, false, 0);
        gtk_widget_show_all(column);

        host.onHint = [this](const char* text) {
            gtk_label_set_text(GTK_LABEL(hint), OwnedText(g_utf8_make_valid(text, -1)).get());
        };
        host.openEditor(column);
        gtk_widget_show(window.get());
    }

    ~Window() {
        host.onHint = nullptr;
        for (const guint watch : signalWatches) g_source_remove(watch);
    }

    void run() const {
        while (open) g_main_context_iteration(nullptr, true);
    }

private:
    GtkWidget* transportBar() {
        gtk_widget_set_size_request(play, kPlayButtonWidth, -1);
        connect<&Window::playClicked>(play, "clicked", this);

        gtk_spin_button_set_digits(GTK_SPIN_BUTTON(tempo), 1);
        gtk_spin_button_set_value(GTK_SPIN_BUTTON(tempo), host.tempo());
        connect<&Window::tempoChanged>(tempo, "value-changed", this);

        gtk_label_set_ellipsize(GTK_LABEL(hint), PANGO_ELLIPSIZE_END);
        gtk_label_set_max_width_chars(GTK_LABEL(hint), 0);
        gtk_label_set_xalign(GTK_LABEL(hint), 1);
        gtk_widget_set_hexpand(hint, true);

        GtkWidget* bar = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, kSpacing);
        gtk_container_set_border_width(GTK_CONTAINER(bar), kSpacing);
        for (GtkWidget* part : {play, tempo, gtk_label_new("BPM"), hint}) gtk_container_add(GTK_CONTAINER(bar), part);
        return bar;
    }

    void playClicked() {
        host.setPlaying(!host.playing());
        gtk_button_set_label(GTK_BUTTON(play), host.playing() ? "Stop" : "Play");
    }

    void tempoChanged() { host.setTempo(gtk_spin_button_get_value(GTK_SPIN_BUTTON(tempo))); }

    void idle() { host.idle(); }

    bool closeAsked(GdkEvent*) {
        close();
        return true;
    }

    /// Closing the editor also ends a menu or dialog of its, in whose loop this may be running.
    void close() {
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
    GtkWidget* play = gtk_button_new_with_label("Play");
    GtkWidget* tempo = gtk_spin_button_new_with_range(kSlowestTempo, kFastestTempo, 1);
    GtkWidget* hint = gtk_label_new("");
    Timer<&Window::idle> idleTimer;
    std::array<guint, 3> signalWatches{closeOn(SIGINT), closeOn(SIGTERM), closeOn(SIGHUP)};
    bool open = true;
};

} // namespace

void runWindow(Host& host) {
    Window(host).run();
}

} // namespace host
