/*
 * Places a GTK entry in the view's fixed container and reports selected keys and the loss of
 * focus. TextField holds the only lasting shared pointer to an Entry, which owns the widget and
 * its signal handlers. A handler does not call the receiver itself but queues the report with a
 * weak pointer, so destroying the field cancels what is still queued.
 */
#include "platform/native/TextField.h"

#include "platform/native/Gtk.h"

#include <algorithm>
#include <optional>

namespace platform::native {
namespace {

using Command = TextField::Command;

// Keypad keys count like their main counterparts, and Shift+Tab, which arrives as ISO_Left_Tab,
// counts as Tab. For other keys there is no command, and they stay with the entry.
std::optional<Command> commandOf(guint key) {
    switch (key) {
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up: return Command::Up;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down: return Command::Down;
    case GDK_KEY_Page_Up:
    case GDK_KEY_KP_Page_Up: return Command::PageUp;
    case GDK_KEY_Page_Down:
    case GDK_KEY_KP_Page_Down: return Command::PageDown;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter: return Command::Return;
    case GDK_KEY_Escape: return Command::Escape;
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab: return Command::Tab;
    default: return std::nullopt;
    }
}

/// A theme's minimum size and padding would push the field out of its box.
void fitToBox(GtkWidget* entry, const TextField::Look& look) {
    const std::string css = "entry { min-width: 0; min-height: 0; padding: 0 4px; border-radius: 0; font-size: " +
                            std::to_string(look.fontSize) + "px; }";
    const OwnedObject<GtkCssProvider> style(gtk_css_provider_new());
    gtk_css_provider_load_from_data(style.get(), css.c_str(), -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(entry), GTK_STYLE_PROVIDER(style.get()),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // A size request can only raise a widget's minimum, so the entry's default width would still
    // win in a narrow box.
    gtk_entry_set_width_chars(GTK_ENTRY(entry), 0);
    gtk_widget_set_size_request(entry, look.area.w, look.area.h);
}

void onNextPass(std::function<void()> action) {
    using Action = std::function<void()>;
    const auto run = [](gpointer stored) -> gboolean {
        (*static_cast<Action*>(stored))();
        return G_SOURCE_REMOVE;
    };
    const auto discard = [](gpointer stored) { delete static_cast<Action*>(stored); };
    // The action lives on the heap until GLib calls discard, once the source is removed. High
    // priority puts it ahead of ordinary events.
    g_idle_add_full(G_PRIORITY_HIGH, run, new Action(std::move(action)), discard);
}

} // namespace

class TextField::Entry : public std::enable_shared_from_this<Entry> {
public:
    Entry(std::vector<Command> commands, Report receiver) : reported(std::move(commands)), report(std::move(receiver)) {
        connect<&Entry::keyPressed>(widget(), "key-press-event", this);
        // Unlike "focus-out-event", this leaves the field open while the user looks at another window.
        connect<&Entry::focusChanged>(widget(), "notify::is-focus", this);
    }
    // The widget is the first member and so is destroyed last, when the command list and the
    // receiver are gone. No signal may reach this object by then.
    ~Entry() { disconnect(widget(), this); }

    GtkWidget* widget() const { return owned.get(); }

private:
    bool keyPressed(GdkEventKey* event) {
        const std::optional<Command> command = commandOf(event->keyval);
        // Answering true keeps the key from the entry. A command that was not asked for answers
        // false, and the entry handles the key as usual.
        return command && offer(*command);
    }

    void focusChanged(GParamSpec*) {
        // The property changes on gaining the focus too, which is not reported.
        if (!gtk_widget_is_focus(widget())) offer(Command::FocusLost);
    }

    bool offer(Command command) {
        if (std::ranges::find(reported, command) == reported.end()) return false;
        // The receiver is copied, so it outlives an Entry destroyed during the call. If Return and
        // FocusLost are both waiting and the receiver destroys the field on Return, FocusLost
        // finds the pointer expired and is dropped.
        onNextPass([alive = weak_from_this(), receiver = report, command] {
            if (!alive.expired()) receiver(command);
        });
        return true;
    }

    OwnedWidget owned = own(gtk_entry_new());
    std::vector<Command> reported;
    Report report;
};

TextField::TextField(const View& view, const Look& look, const std::string& utf8, std::vector<Command> reported,
                     Report report)
    : entry(std::make_shared<Entry>(std::move(reported), std::move(report))) {
    GtkWidget* widget = entry->widget();
    fitToBox(widget, look);
    gtk_entry_set_alignment(GTK_ENTRY(widget), look.centred ? 0.5F : 0.0F);
    gtk_entry_set_text(GTK_ENTRY(widget), utf8.c_str());
    gtk_editable_set_position(GTK_EDITABLE(widget), -1);
    // The view's handle must be a GtkFixed. The entry has to be inside it before it can take the
    // focus below.
    gtk_fixed_put(GTK_FIXED(view.handle()), widget, look.area.x, look.area.y);
    gtk_widget_show(widget);
    focus();
}

TextField::~TextField() = default;

std::string TextField::text() const {
    return gtk_entry_get_text(GTK_ENTRY(entry->widget()));
}

void TextField::selectAll() {
    gtk_editable_select_region(GTK_EDITABLE(entry->widget()), 0, -1);
}

void TextField::focus() {
    // The ordinary way to grab the focus would select the whole text.
    if (!gtk_widget_is_focus(entry->widget())) gtk_entry_grab_focus_without_selecting(GTK_ENTRY(entry->widget()));
}

} // namespace platform::native
