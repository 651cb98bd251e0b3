/*
 * Runs the host's window around a plugin that has nothing but a panel, and works it as a user
 * would. The tests queue their steps first and then call host::runWindow(), which blocks; the
 * steps run while it does, beginning once the editor has painted. Closing the window or raising a
 * signal makes it return, and what has to hold afterwards is checked then.
 */
#include "host/live/Window.h"

#include "host/Host.h"
#include "tests/platform/WindowRig.h"
#include "tests/support/QuietPlugin.h"

#include <csignal>

#include <gtk/gtk.h>

namespace {

/// A plugin that is nothing but a window.
struct WindowPlugin final : test::QuietPlugin {
    std::intptr_t Dispatcher(sdk::PluginMessage message, std::intptr_t, std::intptr_t value) override {
        // A value other than zero is the parent to open the panel in. Zero resets the pointer,
        // which destroys the panel.
        if (message == sdk::PluginMessage::ShowEditor)
            window = value ? PanelWindow::open(sdk::fromValue<void>(value), 600, 400, editor) : nullptr;
        return 0;
    }
    void Idle_Public() override { ++idles; }

    // Declared before the window that is opened with it, so it is still there while the window is
    // being destroyed.
    test::Listener editor;
    std::unique_ptr<PanelWindow> window;
    int idles = 0;
};

struct HostWindow : testing::Test {
    HostWindow() {
        host.load([](TFruityPlugHost*, TPluginTag) -> TFruityPlug* { return new WindowPlugin; });
    }

    // The cast holds because the constructor loads a WindowPlugin and nothing else.
    WindowPlugin& plugin() { return static_cast<WindowPlugin&>(host.plugin()); }
    // Needs an open editor, since it starts from the panel's own widget.
    GtkWidget* toplevel() { return gtk_widget_get_toplevel(GTK_WIDGET(plugin().window->native())); }

    void whenShown(const test::Screen::Action& action) {
        screen.when([&] { return plugin().editor.paints > 0; }, action);
    }

    test::Screen& screen = test::Screen::shared();
    host::Host host;
};

TEST_F(HostWindow, FollowsTheEditorsSizeAndRunsTheTransport) {
    whenShown([&] {
        // The editor opens 400 high, so what the window has beyond that is the bar.
        const int barHeight = gtk_widget_get_allocated_height(toplevel()) - 400;
        // A hint far wider than the window must not stretch it; the widths checked below would
        // show that.
        host.OnHint(1, std::string(300, 'w').c_str());
        // An editor larger than the screen scrolls inside a window as large as the screen, with the bar in view.
        GdkRectangle room{};
        gdk_monitor_get_workarea(gdk_display_get_monitor(gdk_display_get_default(), 0), &room);
        struct Case {
            int w, h;           // the editor's
            int shownW, shownH; // of it in the window
        };
        const Case cases[] = {{900, 600, 900, 600},
                              {room.width + 200, room.height + 100, room.width, room.height - barHeight},
                              {500, 300, 500, 300}};
        for (const auto [w, h, shownW, shownH] : cases) {
            plugin().window->resize(w, h);
            EXPECT_TRUE(screen.waitUntil([&] {
                return gtk_widget_get_allocated_width(toplevel()) == shownW &&
                       gtk_widget_get_allocated_height(toplevel()) == shownH + barHeight;
            })) << w
                << " x " << h;
            GtkWidget* area = gtk_widget_get_ancestor(GTK_WIDGET(plugin().window->native()), GTK_TYPE_SCROLLED_WINDOW);
            GtkAdjustment* down = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(area));
            // The upper bound is the height of the whole editor and the page is the part in view.
            // They are equal when the editor fits, as with 600 and 600, and differ when it has to
            // scroll.
            EXPECT_EQ(std::pair(gtk_adjustment_get_upper(down), gtk_adjustment_get_page_size(down)),
                      std::pair(double(h), double(shownH)));
        }

        // The last case left the editor 300 high, so this is the middle of the bar below it.
        const int bar = 300 + barHeight / 2;
        screen.click(40, bar);
        EXPECT_TRUE(host.playing());
        screen.click(40, bar);
        EXPECT_FALSE(host.playing());
        screen.click(100, bar);
        // Selects the old tempo, so that typing replaces it and does not add to it.
        screen.key("ctrl+a");
        screen.type("133.5");
        screen.key("Return");
        EXPECT_EQ(host.tempo(), 133.5);
        EXPECT_TRUE(screen.waitUntil([&] { return plugin().idles > 0; }));
        gtk_window_close(GTK_WINDOW(toplevel()));
    });
    host::runWindow(host);
    // The host has to close the editor before runWindow() returns, which reaches the plugin as
    // ShowEditor with zero.
    EXPECT_EQ(plugin().window, nullptr);
}

TEST_F(HostWindow, EndsOnASignalEvenInsideADialog) {
    // No step is taken while another runs, so the dialog must open outside of one.
    const auto showDialog = [](gpointer window) { static_cast<PanelWindow*>(window)->message(L"Waiting"); };
    // The idle callback runs from the main loop after this step has returned.
    whenShown([&] { g_idle_add_once(showDialog, plugin().window.get()); });
    screen.whenDialogShows("Waiting", [] { std::raise(SIGINT); });
    host::runWindow(host);
    // Shows that the dialog did open and the signal was raised, and that the window did not end
    // for some other reason.
    EXPECT_TRUE(screen.stepsDone());
}

} // namespace
