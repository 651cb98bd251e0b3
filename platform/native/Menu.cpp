/*
 * Turns a tree of menu items into GTK menus, pops the top one up at a point of the view and runs
 * the main context until it is hidden. build and buildEntry call each other to descend into
 * submenus, passing along a reference to one integer in runMenu. Activating an entry writes its id
 * there, and runMenu returns it after the loop.
 */
#include "platform/native/Menu.h"

#include "platform/Gdiplus.h"
#include "platform/native/Gtk.h"

namespace platform::native {
namespace {

constexpr const char* kIdKey = "veltrinox-id";

void notePick(GObject* entry, int* chosen) {
    *chosen = GPOINTER_TO_INT(g_object_get_data(entry, kIdKey));
}

GtkWidget* build(const std::vector<MenuItem>& items, int& chosen);

GtkWidget* buildEntry(const MenuItem& item, int& chosen) {
    if (item.separator) return gtk_separator_menu_item_new();
    const std::string title = Gdiplus::nsText(item.text);
    GtkWidget* entry =
        item.checked ? gtk_check_menu_item_new_with_label(title.c_str()) : gtk_menu_item_new_with_label(title.c_str());
    // Setting the mark emits "activate", so this must come before notePick is connected, or a
    // checked item would count as picked as soon as it is built.
    if (item.checked) gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(entry), true);
    gtk_widget_set_sensitive(entry, !item.disabled);
    if (item.children.empty()) {
        g_object_set_data(G_OBJECT(entry), kIdKey, GINT_TO_POINTER(item.id));
        g_signal_connect(entry, "activate", G_CALLBACK(notePick), &chosen);
    } else {
        // An entry with children has neither id nor handler, so opening its submenu leaves the
        // choice alone.
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(entry), build(item.children, chosen));
    }
    return entry;
}

// The menu comes back with a floating reference, which the parent entry takes for a submenu and
// own takes for the top menu.
GtkWidget* build(const std::vector<MenuItem>& items, int& chosen) {
    GtkWidget* menu = gtk_menu_new();
    for (const MenuItem& item : items) {
        GtkWidget* entry = buildEntry(item, chosen);
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), entry);
        gtk_widget_show(entry);
    }
    return menu;
}

/// GTK wants to know which event opens a menu, and there is none when a timer or a field's report does.
Owned<GdkEvent, gdk_event_free> triggerEvent(GdkWindow* window) {
    Owned<GdkEvent, gdk_event_free> event(gtk_get_current_event());
    if (event) return event;
    event.reset(gdk_event_new(GDK_BUTTON_PRESS));
    // gdk_event_free releases the event's window, so the event needs a reference of its own.
    event->button.window = GDK_WINDOW(g_object_ref(window));
    gdk_event_set_device(event.get(),
                         gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(window))));
    return event;
}

} // namespace

int runMenu(const View& view, const std::stop_token& cancel, const std::vector<MenuItem>& items, int x, int y) {
    GtkWidget* anchor = GTK_WIDGET(view.handle());
    // An unmapped view has no place on the screen to open a menu at.
    if (items.empty() || !gtk_widget_get_mapped(anchor)) return 0;

    int chosen = 0;
    const OwnedWidget menu = own(build(items, chosen));
    GdkWindow* window = gtk_widget_get_window(anchor);
    const GdkRectangle corner{x, y, 1, 1};
    gtk_menu_attach_to_widget(GTK_MENU(menu.get()), anchor, nullptr);
    gtk_menu_popup_at_rect(GTK_MENU(menu.get()), window, &corner, GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST,
                           triggerEvent(window).get());

    // If a stop came earlier, this cancels the menu right here and the loop below has nothing to
    // wait for. Being declared after the menu, the callback is removed before the menu is
    // destroyed.
    const std::stop_callback dismiss(cancel, [&] { gtk_menu_shell_cancel(GTK_MENU_SHELL(menu.get())); });
    // The host may also take the view off the screen without closing it first.
    g_signal_connect_object(anchor, "unmap", G_CALLBACK(gtk_menu_shell_cancel), menu.get(), G_CONNECT_SWAPPED);
    // A menu that could not grab the pointer never becomes visible.
    while (gtk_widget_get_visible(menu.get())) g_main_context_iteration(nullptr, true);
    return cancel.stop_requested() ? 0 : chosen;
}

} // namespace platform::native
