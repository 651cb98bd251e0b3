#pragma once

#include "platform/native/Owned.h"

#include <type_traits>

#include <gtk/gtk.h>

/// GTK's ownership and signals in C++ terms. Only source files include this header.
namespace platform::native {

using OwnedText = Owned<char, g_free>;
template <class Object> using OwnedObject = Owned<Object, g_object_unref>;

inline void discardWidget(GtkWidget* widget) {
    gtk_widget_destroy(widget);
    g_object_unref(widget);
}

/// Stays a valid object even when its parent is destroyed first.
using OwnedWidget = Owned<GtkWidget, discardWidget>;

inline OwnedWidget own(GtkWidget* widget) {
    return OwnedWidget(GTK_WIDGET(g_object_ref_sink(widget)));
}

/// Ctrl+L in a file panel gives the keyboard to a location field that is realized only when its bar has slid open, a
/// frame or more later, and GTK hands the keys that come before then to that field all the same, which refuses each
/// with a critical warning. Such keys are dropped here instead, once the window's shortcuts have had their turn, as
/// GTK would have dropped them.
inline void dropKeysForUnrealizedFocus(GtkWidget* window) {
    const auto drop = [](GtkWidget* target, GdkEventKey* key, gpointer) -> gboolean {
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(target));
        if (!focus || gtk_widget_get_realized(focus)) return false;
        if (key->type == GDK_KEY_PRESS) gtk_window_activate_key(GTK_WINDOW(target), key);
        return true;
    };
    for (const char* signal : {"key-press-event", "key-release-event"})
        g_signal_connect(window, signal, reinterpret_cast<GCallback>(+drop), nullptr);
}

/// Takes the entry for the recent files out of every places sidebar within `widget`.
inline void hideRecentFiles(GtkWidget* widget, gpointer) {
    if (GTK_IS_PLACES_SIDEBAR(widget))
        gtk_places_sidebar_set_show_recent(GTK_PLACES_SIDEBAR(widget), false);
    else if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), hideRecentFiles, nullptr);
}

/// A file panel's list of recent files is a place it cannot be left safely. The panel goes on showing that list once
/// Ctrl+L, a typed "/" or "~", or a pasted path has taken it back to browsing its folder, and then reads each row of
/// it as a row of that folder's own list, which is shorter or gone: the next change of selection reads past its end
/// and the program dies. So no panel goes there. Its sidebar leaves the list out, and Alt+R, the shortcut to it, is
/// dropped, once the window's own shortcuts have had their turn. The desktop's list itself is kept: a file chosen
/// in the panel is added to it as before.
inline void keepOutOfRecentFiles(GtkWidget* panel) {
    hideRecentFiles(panel, nullptr);
    const auto drop = [](GtkWidget* target, GdkEventKey* key, gpointer) -> gboolean {
        const auto modifiers = key->state & gtk_accelerator_get_default_mod_mask() & ~GDK_SHIFT_MASK;
        if (modifiers != GDK_MOD1_MASK || gdk_keyval_to_lower(key->keyval) != GDK_KEY_r) return false;
        if (key->type == GDK_KEY_PRESS) gtk_window_activate_key(GTK_WINDOW(target), key);
        return true;
    };
    for (const char* signal : {"key-press-event", "key-release-event"})
        g_signal_connect(panel, signal, reinterpret_cast<GCallback>(+drop), nullptr);
}

template <auto method> struct Trampoline;

template <class Receiver, class Result, class... Arguments, Result (Receiver::*method)(Arguments...)>
struct Trampoline<method> {
    static auto call(gpointer, Arguments... arguments, gpointer receiver) {
        using Answer = std::conditional_t<std::is_same_v<Result, bool>, gboolean, Result>;
        return static_cast<Answer>((static_cast<Receiver*>(receiver)->*method)(arguments...));
    }
};

/// Has a signal call `method` of `receiver`. The method takes exactly the signal's arguments, less the sender.
template <auto method, class Receiver> void connect(gpointer sender, const char* signal, Receiver* receiver) {
    g_signal_connect_data(sender, signal, reinterpret_cast<GCallback>(&Trampoline<method>::call), receiver, nullptr,
                          {});
}

inline void disconnect(gpointer sender, gpointer receiver) {
    g_signal_handlers_disconnect_matched(sender, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, receiver);
}

/// Calls `method` of `receiver` at an interval from the main loop, nested loops included, for as long as it lives.
template <auto method> class Timer {
public:
    template <class Receiver>
    Timer(int milliseconds, Receiver* receiver)
        : source(g_timeout_add(
              static_cast<guint>(milliseconds),
              [](gpointer target) -> gboolean {
                  (static_cast<Receiver*>(target)->*method)();
                  return G_SOURCE_CONTINUE;
              },
              receiver)) {}
    ~Timer() { g_source_remove(source); }
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

private:
    guint source;
};

} // namespace platform::native
