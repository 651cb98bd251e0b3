/*
 * Wraps a GtkFixed, with a window of its own, as the surface the host embeds, and turns its GTK
 * signals and timer into calls on the delegate. View only forwards; Widget holds the GTK object,
 * the connections, the timer and the state of a press. Pointer handlers answer true whether or not
 * the delegate heard of the event, so nothing travels on to the host's widgets. Painting hangs on
 * one flag, redrawAsked, which tells a paint requested through redraw from one that GTK began.
 */
#include "platform/native/View.h"

#include "platform/native/Canvas.h"
#include "platform/native/Gtk.h"

#include <cmath>
#include <utility>

namespace platform::native {
namespace {

// GDK delivers these kinds of event only to a window that asks for them, so a pointer signal
// connected in the constructor needs its bit here.
constexpr int kEventMask = GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                           GDK_LEAVE_NOTIFY_MASK | GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK;

/// GDK reports a touchpad's travel in steps of this many points.
constexpr float kPointsPerScrollStep = 10;

// A template because GDK's press, motion and scroll events are unrelated structs that share these
// field names. The position is relative to event.window, so callers check isOwn first.
template <class Event> Pointer pointerOf(const Event& event) {
    return {static_cast<float>(event.x), static_cast<float>(event.y), (event.state & GDK_SHIFT_MASK) != 0,
            (event.state & GDK_CONTROL_MASK) != 0};
}

const char* cursorName(PanelWindow::Cursor shape) {
    switch (shape) {
    case PanelWindow::Cursor::Hand: return "pointer";
    case PanelWindow::Cursor::Crosshair: return "crosshair";
    case PanelWindow::Cursor::ResizeLeftRight: return "ew-resize";
    case PanelWindow::Cursor::OpenHand: return "grab";
    case PanelWindow::Cursor::Arrow: return "default";
    }
    return "default";
}

// Skips URIs that name no local file, since g_filename_from_uri answers null for them. The list
// itself is null when the selection holds no URIs. Further files are ignored.
OwnedText firstFileOf(GtkSelectionData* selection) {
    const Owned<char*, g_strfreev> uris(gtk_selection_data_get_uris(selection));
    for (char** uri = uris.get(); uri && *uri; ++uri)
        if (OwnedText path{g_filename_from_uri(*uri, nullptr, nullptr)}) return path;
    return nullptr;
}

/// GTK announces a double click only after the second press has gone out as a plain one, so presses are counted here,
/// by the user's own limits.
class ClickCounter {
public:
    // The pause runs from the previous press, not from the first of the series. With limits of 400
    // ms and 5 pixels, presses on one spot at 1000, 1300 and 1900 ms count 1, 2 and 1.
    int count(const GdkEventButton& press) {
        int longestPause = 0, farthest = 0;
        g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &longestPause, "gtk-double-click-distance",
                     &farthest, nullptr);
        // The times are unsigned 32-bit milliseconds, so the difference stays right when the clock
        // wraps round to zero.
        const bool continues = press.time - time <= static_cast<guint32>(longestPause) &&
                               std::abs(press.x - x) <= farthest && std::abs(press.y - y) <= farthest;
        time = press.time;
        x = press.x;
        y = press.y;
        return clicks = continues ? clicks + 1 : 1;
    }

private:
    guint32 time = 0;
    double x = 0, y = 0;
    int clicks = 0;
};

} // namespace

/// Since the delegate may destroy the view, calling it is the last thing a handler does.
class View::Widget {
public:
    // The period is a whole number of milliseconds, rounded down: 60 ticks a second give 16 ms.
    // ticksPerSecond must not be zero.
    Widget(int ticksPerSecond, Delegate& receiver) : delegate(receiver), timer(1000 / ticksPerSecond, this) {
        // A GtkFixed has no window by default. Without one, isOwn would compare against the
        // parent's window and positions would be in the parent's coordinates. It has to be set
        // before the widget is realized.
        gtk_widget_set_has_window(get(), true);
        gtk_widget_set_can_focus(get(), true);
        gtk_widget_set_halign(get(), GTK_ALIGN_START);
        gtk_widget_set_valign(get(), GTK_ALIGN_START);
        gtk_widget_add_events(get(), kEventMask);
        // GTK answers only the drag's motion by itself. The drop is left to askForDrop and
        // takeDrop, so takeDrop must call gtk_drag_finish.
        gtk_drag_dest_set(get(), GTK_DEST_DEFAULT_MOTION, nullptr, 0, GDK_ACTION_COPY);
        gtk_drag_dest_add_uri_targets(get());

        connect<&Widget::draw>(get(), "draw", this);
        connect<&Widget::press>(get(), "button-press-event", this);
        connect<&Widget::release>(get(), "button-release-event", this);
        connect<&Widget::move>(get(), "motion-notify-event", this);
        connect<&Widget::leave>(get(), "leave-notify-event", this);
        connect<&Widget::scroll>(get(), "scroll-event", this);
        connect<&Widget::askForDrop>(get(), "drag-drop", this);
        connect<&Widget::takeDrop>(get(), "drag-data-received", this);
    }
    // The container holds a reference too, so the GTK object can outlive this one and must not
    // signal it any more.
    ~Widget() { disconnect(get(), this); }

    GtkWidget* get() const { return fixed.get(); }

    void redraw() {
        redrawAsked = true;
        gtk_widget_queue_draw(get());
    }

private:
    /// What a text field leaves unhandled arrives here too, in the field's coordinates.
    bool isOwn(const GdkWindow* window) const { return window == gtk_widget_get_window(get()); }

    void tick() { delegate.ticked(); }

    // A paint that GTK began finds the flag false, so redraw sets it and queues one more. That one
    // finds it true and clears it, so the chain ends after a single extra paint.
    bool draw(cairo_t* context) {
        // A paint that GTK starts by itself (for a blinking caret, say) is clipped, while the editor takes every paint
        // to have shown all its changes. A whole one has to follow.
        if (!std::exchange(redrawAsked, false)) redraw();
        Canvas canvas(context);
        delegate.painting(canvas);
        // False lets GTK carry on and draw the child widgets, such as text fields, over the
        // canvas.
        return false;
    }

    bool press(GdkEventButton* event) {
        // GDK's own double and triple press events arrive here as well, after plain presses that
        // ClickCounter has already counted.
        if (event->type != GDK_BUTTON_PRESS || !isOwn(event->window)) return true;
        if (event->button == GDK_BUTTON_SECONDARY) {
            delegate.rightPressed(pointerOf(*event));
        } else if (event->button == GDK_BUTTON_PRIMARY) {
            gtk_widget_grab_focus(get());
            // Set before the delegate is called, because this object may be gone afterwards.
            buttonDown = true;
            delegate.pressed(pointerOf(*event), clicks.count(*event));
        }
        return true;
    }

    bool release(GdkEventButton* event) {
        // Needs no isOwn check, since only a press on our own window sets buttonDown. A release
        // without such a press is dropped.
        if (event->button == GDK_BUTTON_PRIMARY && std::exchange(buttonDown, false)) delegate.released();
        return true;
    }

    bool move(GdkEventMotion* event) {
        if (buttonDown && (event->state & GDK_BUTTON1_MASK) == 0) {
            // A menu or a dialog took the release; without it the drag would never end.
            buttonDown = false;
            delegate.released();
        } else if (isOwn(event->window)) {
            delegate.moved(pointerOf(*event));
        }
        return true;
    }

    bool leave(GdkEventCrossing* event) {
        // GDK_NOTIFY_INFERIOR means that the pointer went into a child window, which still lies
        // within the view.
        if (isOwn(event->window) && event->detail != GDK_NOTIFY_INFERIOR) delegate.left();
        return true;
    }

    bool scroll(GdkEventScroll* event) {
        if (!isOwn(event->window)) return true;
        if (event->direction == GDK_SCROLL_SMOOTH) {
            // The source device is the physical one. The event's plain device is usually the
            // master pointer, which does not tell a touchpad from a mouse.
            GdkDevice* device = gdk_event_get_source_device(reinterpret_cast<GdkEvent*>(event));
            const bool precise = device && gdk_device_get_source(device) == GDK_SOURCE_TOUCHPAD;
            // GDK counts downwards as positive, hence the sign. A delta of 0.5 becomes -5 points
            // on a touchpad and -0.5 notches on a wheel.
            const auto steps = static_cast<float>(-event->delta_y);
            delegate.scrolled(pointerOf(*event), precise ? steps * kPointsPerScrollStep : steps, precise);
        } else if (event->direction == GDK_SCROLL_UP || event->direction == GDK_SCROLL_DOWN) {
            delegate.scrolled(pointerOf(*event), event->direction == GDK_SCROLL_UP ? 1 : -1, false);
        }
        return true;
    }

    bool askForDrop(GdkDragContext* drag, int, int, guint time) {
        GdkAtom files = gtk_drag_dest_find_target(get(), drag, nullptr);
        // The data arrives later through takeDrop. Without a URI target the answer is false, which
        // refuses the drop.
        if (files) gtk_drag_get_data(get(), drag, files, time);
        return files != nullptr;
    }

    void takeDrop(GdkDragContext* drag, int, int, GtkSelectionData* selection, guint, guint time) {
        const OwnedText path = firstFileOf(selection);
        // Finished first, so that the file manager is not kept waiting while the editor shows a message.
        gtk_drag_finish(drag, path != nullptr, false, time);
        if (path) delegate.dropped(path.get());
    }

    Delegate& delegate;
    OwnedWidget fixed = own(gtk_fixed_new());
    Timer<&Widget::tick> timer;
    ClickCounter clicks;
    bool buttonDown = false;
    // Starts true so that the first paint counts as a whole one and does not queue a second.
    bool redrawAsked = true;
};

View::View(void* parent, int w, int h, int ticksPerSecond, Delegate& delegate)
    : widget(std::make_unique<Widget>(ticksPerSecond, delegate)) {
    resize(w, h);
    if (parent) gtk_container_add(GTK_CONTAINER(parent), widget->get());
    gtk_widget_show(widget->get());
}

// Defined here because unique_ptr needs the complete Widget to delete it.
View::~View() = default;

void* View::handle() const {
    return widget->get();
}

void View::redraw() {
    widget->redraw();
}

void View::resize(int w, int h) {
    gtk_widget_set_size_request(widget->get(), w, h);
}

void View::setCursor(PanelWindow::Cursor shape) {
    GdkWindow* window = gtk_widget_get_window(widget->get());
    // The window exists only once the widget is realized. Until then the call does nothing and the
    // shape is not remembered.
    if (!window) return;
    const OwnedObject<GdkCursor> cursor(gdk_cursor_new_from_name(gdk_window_get_display(window), cursorName(shape)));
    gdk_window_set_cursor(window, cursor.get());
}

} // namespace platform::native
