#include "host/live/Bar.h"

#include "editor/Preferences.h"
#include "editor/paint/Skin.h"
#include "host/Failure.h"
#include "host/Files.h"
#include "host/Host.h"
#include "host/Options.h"
#include "platform/Services.h"
#include "platform/native/Gtk.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace host {
namespace {

using namespace platform::native;
using editor::ColourRole;

constexpr int kSpacing = 6;
constexpr int kPlayButtonWidth = 72;
// The editor keeps its skin and scale in the settings file, which the bar reads again this often: a file this small
// costs next to nothing to read four times a second, and a change made by an editor in another process shows as soon.
// A GLib file monitor would keep a worker thread to the end of the process, which the leak checker of the sanitizer
// builds cannot get past, and would poll all the same while the settings folder is not there yet.
constexpr int kFollowMilliseconds = 250;
constexpr const char* kMidiName = "Piano roll.mid";

// The words in braces are colour roles of the editor's skin, and sizes in design units.
constexpr std::string_view kStyle = R"(
#veltrinox-bar { background-image: linear-gradient({BandTop}, {BandBottom}); border-top: 1px solid {Edge};
                 padding: {6}; }
#veltrinox-bar * { font-family: "Roboto Condensed", sans-serif; font-size: {13}; text-shadow: none;
                   -gtk-icon-shadow: none; box-shadow: none; }
#veltrinox-bar label { color: {TextDim}; }
#veltrinox-bar label.missing { color: {Accent}; }
#veltrinox-bar button { background-image: none; background-color: {Button}; border: 1px solid {Border};
                        border-radius: {4}; padding: {3} {10}; min-height: {24}; }
#veltrinox-bar button label { color: {Text}; }
#veltrinox-bar button:hover { background-color: {ButtonHot}; }
#veltrinox-bar spinbutton, #veltrinox-bar spinbutton entry { background-image: none; background-color: {Display};
                        color: {Text}; caret-color: {Accent}; border-color: {Border}; min-height: {24}; }
#veltrinox-bar spinbutton button { background-color: {Button}; color: {Text}; border-radius: 0;
                                   border-width: 0 0 0 1px; padding: 0 {6}; }
#veltrinox-bar spinbutton entry selection { background-color: {Accent}; color: {OnAccent}; }
)";

struct NamedRole {
    const char* name;
    ColourRole role;
};

constexpr NamedRole kRoles[] = {
    {"BandTop", editor::cBandTop},     {"BandBottom", editor::cBandBottom},
    {"Edge", editor::cEdge},           {"TextDim", editor::cTextDim},
    {"Accent", editor::cAccent},       {"Button", editor::cButton},
    {"Border", editor::cBorder},       {"Text", editor::cText},
    {"ButtonHot", editor::cButtonHot}, {"Display", editor::cDisplay},
    {"OnAccent", editor::cOnAccent},
};

/// Where the next word in braces begins, from `from` on, or the end of the style. A brace that a space or a line
/// break follows opens a block of rules instead.
constexpr std::size_t nextWord(std::string_view style, std::size_t from) {
    for (std::size_t at = style.find('{', from); at != std::string_view::npos; at = style.find('{', at + 1))
        if (at + 1 < style.size() && style[at + 1] != ' ' && style[at + 1] != '\n') return at;
    return style.size();
}

/// The word in braces that begins at `at`.
constexpr std::string_view wordAt(std::string_view style, std::size_t at) {
    const std::size_t end = style.find('}', at);
    return end == std::string_view::npos ? std::string_view() : style.substr(at + 1, end - at - 1);
}

constexpr const NamedRole* roleNamed(std::string_view word) {
    for (const NamedRole& named : kRoles)
        if (word == named.name) return &named;
    return nullptr;
}

/// The design units a word gives, or -1 when it is no whole number.
constexpr int unitsIn(std::string_view word) {
    int units = 0;
    for (const char digit : word) {
        if (digit < '0' || digit > '9') return -1;
        units = units * 10 + (digit - '0');
    }
    return word.empty() ? -1 : units;
}

constexpr bool everyWordKnown(std::string_view style) {
    for (std::size_t at = nextWord(style, 0); at < style.size(); at = nextWord(style, at + 1))
        if (const std::string_view word = wordAt(style, at); !roleNamed(word) && unitsIn(word) < 0) return false;
    return true;
}
static_assert(everyWordKnown(kStyle), "a word in braces in the bar's style is neither a colour role nor a size");

std::string cssColour(Gdiplus::Color colour) {
    return "rgba(" + std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
           std::to_string(colour.blue) + "," + std::to_string(colour.alpha / 255.0) + ")";
}

/// The bar in the editor's colours, with its text, gaps and corners at `scale` times their size.
std::string styleOf(const editor::Skin& skin, float scale) {
    std::string style;
    std::size_t copied = 0;
    for (std::size_t at = nextWord(kStyle, 0); at < kStyle.size(); at = nextWord(kStyle, copied)) {
        const std::string_view word = wordAt(kStyle, at);
        style += kStyle.substr(copied, at - copied);
        if (const NamedRole* named = roleNamed(word))
            style += cssColour(skin.colour[named->role]);
        else
            style += std::to_string(std::lround(unitsIn(word) * scale)) + "px";
        copied = at + word.size() + 2;
    }
    style += kStyle.substr(copied);
    return style;
}

std::string countOf(std::size_t notes) {
    return notes == 1 ? "1 note" : std::to_string(notes) + " notes";
}

} // namespace

struct Bar::Parts {
    Parts(Host& channel, const std::string& missingDevices) : host(channel) {
        gtk_widget_set_name(bar, "veltrinox-bar");
        gtk_style_context_add_provider_for_screen(gtk_widget_get_screen(bar), GTK_STYLE_PROVIDER(style.get()),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);

        connect<&Parts::playClicked>(play, "clicked", this);
        gtk_spin_button_set_digits(GTK_SPIN_BUTTON(tempo), 1);
        gtk_spin_button_set_value(GTK_SPIN_BUTTON(tempo), host.tempo());
        connect<&Parts::tempoChanged>(tempo, "value-changed", this);
        keepKeysForTheEditor();

        gtk_label_set_text(GTK_LABEL(missing), missingDevices.c_str());
        gtk_style_context_add_class(gtk_widget_get_style_context(missing), "missing");
        connect<&Parts::saveClicked>(save, "clicked", this);
        host.onPianoRoll = [this] { showPianoRoll(); };

        gtk_label_set_ellipsize(GTK_LABEL(hint), PANGO_ELLIPSIZE_END);
        gtk_label_set_max_width_chars(GTK_LABEL(hint), 0);
        gtk_label_set_xalign(GTK_LABEL(hint), 1);
        gtk_widget_set_hexpand(hint, true);

        for (GtkWidget* part : {play, tempo, gtk_label_new("BPM"), missing, roll, save, hint})
            gtk_container_add(GTK_CONTAINER(bar), part);
        gtk_widget_show_all(bar);
        gtk_widget_set_visible(missing, !missingDevices.empty());
        showPianoRoll();
        follow();
    }

    ~Parts() {
        host.onPianoRoll = nullptr;
        // The window outlives the bar, and takes the keyboard from the tempo field when it goes.
        disconnect(tempo, this);
        gtk_style_context_remove_provider_for_screen(gtk_widget_get_screen(bar), GTK_STYLE_PROVIDER(style.get()));
    }
    Parts(const Parts&) = delete;
    Parts& operator=(const Parts&) = delete;

    // Keys belong to the editor above the bar: left to themselves, the arrow keys would move the keyboard into the
    // tempo field and then change the song's tempo. So no part of the bar takes the keyboard but the tempo field, and
    // that only when a person clicks into it; Return, Escape or a click elsewhere give the keyboard back.
    void keepKeysForTheEditor() {
        for (GtkWidget* part : {play, tempo, save}) gtk_widget_set_can_focus(part, false);
        // Ahead of the field's own handling of the press, which takes the keyboard for a field that may have it.
        gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(tempoClick.get()), GTK_PHASE_CAPTURE);
        connect<&Parts::tempoPressed>(tempoClick.get(), "pressed", this);
        connect<&Parts::tempoKey>(tempo, "key-press-event", this);
        connect<&Parts::tempoFocusMoved>(tempo, "notify::is-focus", this);
    }

    void tempoPressed(int, double, double) { gtk_widget_set_can_focus(tempo, true); }

    bool tempoKey(GdkEventKey* key) {
        switch (key->keyval) {
        case GDK_KEY_Escape: // what was typed goes
            gtk_spin_button_set_value(GTK_SPIN_BUTTON(tempo), host.tempo());
            break;
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter: gtk_spin_button_update(GTK_SPIN_BUTTON(tempo)); break;
        default: return false;
        }
        giveBackKeyboard();
        return true;
    }

    void tempoFocusMoved(GParamSpec*) {
        if (!gtk_widget_is_focus(tempo)) gtk_widget_set_can_focus(tempo, false);
    }

    void giveBackKeyboard() {
        if (!gtk_widget_is_focus(tempo)) return;
        GtkWidget* window = gtk_widget_get_toplevel(bar);
        if (GTK_IS_WINDOW(window)) gtk_window_set_focus(GTK_WINDOW(window), nullptr);
    }

    void playClicked() {
        giveBackKeyboard();
        host.setPlaying(!host.playing());
        gtk_button_set_label(GTK_BUTTON(play), host.playing() ? "Stop" : "Play");
    }

    void tempoChanged() { host.setTempo(gtk_spin_button_get_value(GTK_SPIN_BUTTON(tempo))); }

    void showPianoRoll() {
        const std::size_t notes = host.pianoRoll().size();
        gtk_label_set_text(GTK_LABEL(roll), ("Piano roll: " + countOf(notes)).c_str());
        gtk_widget_set_visible(roll, notes > 0);
        gtk_widget_set_visible(save, notes > 0);
    }

    void saveClicked() {
        giveBackKeyboard();
        closed = false;
        const std::string path = askWhere();
        if (path.empty()) return;
        try {
            savePianoRoll(host, path);
            OwnedText name(g_filename_display_basename(path.c_str()));
            gtk_label_set_text(GTK_LABEL(hint), ("Saved " + countOf(host.pianoRoll().size()) + " in " + name.get() +
                                                 ": a MIDI file for any piano roll")
                                                    .c_str());
        } catch (const Failure& failure) {
            gtk_label_set_text(GTK_LABEL(hint), "");
            tell(failure.what());
        }
    }

    /// The chosen path, ending in .mid; empty when the user cancelled. The extension is added to a name typed without
    /// it, so the question about replacing a file is asked here, about the file that will really be written.
    std::string askWhere() {
        GtkWindow* window = GTK_WINDOW(gtk_widget_get_toplevel(bar));
        const OwnedWidget panel =
            own(gtk_file_chooser_dialog_new("Save the piano roll as a MIDI file", window, GTK_FILE_CHOOSER_ACTION_SAVE,
                                            "Cancel", GTK_RESPONSE_CANCEL, "Save", GTK_RESPONSE_ACCEPT, nullptr));
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(panel.get());
        gtk_dialog_set_default_response(GTK_DIALOG(panel.get()), GTK_RESPONSE_ACCEPT);
        dropKeysForUnrealizedFocus(panel.get());
        keepOutOfRecentFiles(panel.get());
        gtk_file_chooser_set_current_folder(chooser, platform::desktop().c_str());
        gtk_file_chooser_set_current_name(chooser, kMidiName);
        GtkFileFilter* midi = gtk_file_filter_new();
        gtk_file_filter_add_pattern(midi, "*.[mM][iI][dD]");
        gtk_file_chooser_set_filter(chooser, midi);

        while (!closed && accepted(panel.get())) {
            const OwnedText typed(gtk_file_chooser_get_filename(chooser));
            if (!typed) continue;
            std::string path = typed.get();
            if (!g_str_has_suffix(path.c_str(), ".mid") && !g_str_has_suffix(path.c_str(), ".MID")) path += ".mid";
            if (mayReplace(path, panel.get())) return path;
        }
        return {};
    }

    /// True when nothing has the name, or the user agrees to replace what has it. Cancelling goes back to the panel.
    bool mayReplace(const std::string& path, GtkWidget* panel) {
        if (!g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) return true;
        const OwnedText name(g_filename_display_basename(path.c_str()));
        const OwnedWidget question =
            own(gtk_message_dialog_new(GTK_WINDOW(panel), GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE,
                                       "“%s” already exists. Do you want to replace it?", name.get()));
        gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(question.get()),
                                                 "Replacing it will overwrite its contents.");
        gtk_dialog_add_buttons(GTK_DIALOG(question.get()), "_Cancel", GTK_RESPONSE_CANCEL, "_Replace",
                               GTK_RESPONSE_ACCEPT, nullptr);
        gtk_dialog_set_default_response(GTK_DIALOG(question.get()), GTK_RESPONSE_CANCEL);
        return accepted(question.get());
    }

    void tell(const char* text) {
        GtkWindow* window = GTK_WINDOW(gtk_widget_get_toplevel(bar));
        const OwnedWidget alert = own(gtk_message_dialog_new(window, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                                             GTK_BUTTONS_OK, "The piano roll was not saved"));
        gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(alert.get()), "%s", text);
        accepted(alert.get());
    }

    /// Runs a dialog of the bar's until it is answered. False unless the answer was yes and the window is not closing.
    bool accepted(GtkWidget* dialog) {
        GtkWidget* const outer = std::exchange(open, dialog);
        const bool yes = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT;
        open = outer;
        return yes && !closed;
    }

    /// Ends the dialogs that are running, the one on top first, as if the user had cancelled them.
    void close() {
        closed = true;
        if (open) gtk_widget_hide(open); // hiding ends its loop
    }

    void follow() {
        editor::preferences::forget();
        const int skin = editor::preferences::skin();
        const float scale = editor::preferences::scale();
        if (skin == shownSkin && scale == shownScale) return;
        shownSkin = skin;
        shownScale = scale;
        const std::string rules = styleOf(editor::kSkins[static_cast<std::size_t>(skin)], scale);
        gtk_css_provider_load_from_data(style.get(), rules.c_str(), -1, nullptr);
        const auto scaled = [scale](int units) { return static_cast<int>(std::lround(units * scale)); };
        gtk_box_set_spacing(GTK_BOX(bar), scaled(kSpacing));
        gtk_widget_set_size_request(play, scaled(kPlayButtonWidth), -1);
    }

    Host& host;
    GtkWidget* bar = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, kSpacing);
    GtkWidget* play = gtk_button_new_with_label("Play");
    GtkWidget* tempo = gtk_spin_button_new_with_range(kSlowestTempo, kFastestTempo, 1);
    GtkWidget* missing = gtk_label_new("");
    GtkWidget* roll = gtk_label_new("");
    GtkWidget* save = gtk_button_new_with_label("Save as MIDI...");
    GtkWidget* hint = gtk_label_new("");
    OwnedObject<GtkCssProvider> style{gtk_css_provider_new()};
    OwnedObject<GtkGesture> tempoClick{gtk_gesture_multi_press_new(tempo)};
    GtkWidget* open = nullptr; ///< the dialog on top, while one runs
    bool closed = false;       ///< since the window began to close
    int shownSkin = -1;
    float shownScale = 0;
    Timer<&Parts::follow> followTimer{kFollowMilliseconds, this};
};

Bar::Bar(Host& host, const std::string& missing) : parts(std::make_unique<Parts>(host, missing)) {}

Bar::~Bar() = default;

GtkWidget* Bar::widget() const {
    return parts->bar;
}

void Bar::showHint(const char* text) {
    gtk_label_set_text(GTK_LABEL(parts->hint), OwnedText(g_utf8_make_valid(text, -1)).get());
}

void Bar::pressedElsewhere() {
    parts->giveBackKeyboard();
}

void Bar::followEditor() {
    parts->follow();
}

void Bar::close() {
    parts->close();
}

} // namespace host
