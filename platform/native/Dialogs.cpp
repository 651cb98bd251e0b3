/*
 * Builds GTK file choosers and message boxes, runs each in a nested event loop and turns the
 * user's response into a path or an empty string. The public functions get their widget from
 * newPanel or newAlert and hand it to accepted, the one place where the stop token takes effect.
 * Saving can open a question on top of the panel, which then serves as its parent. An OwnedWidget
 * holds each dialog, so it is destroyed on every way out.
 */
#include "platform/native/Dialogs.h"

#include "platform/native/Gtk.h"

namespace platform::native {
namespace {

// For a view outside any window GTK answers with the topmost widget it finds, which need not be a
// window. The dialog then gets no parent.
GtkWindow* windowOf(const View& view) {
    GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view.handle()));
    return gtk_widget_is_toplevel(top) ? GTK_WINDOW(top) : nullptr;
}

bool accepted(const OwnedWidget& dialog, const std::stop_token& cancel) {
    // Hiding a dialog ends its loop.
    const std::stop_callback dismiss(cancel, [&] { gtk_widget_hide(dialog.get()); });
    // With a stop already requested, the callback has run before the dialog is shown, and
    // gtk_dialog_run would show it again, so the token is checked first. The check afterwards lets
    // a stop outweigh an acceptance.
    return !cancel.stop_requested() && gtk_dialog_run(GTK_DIALOG(dialog.get())) == GTK_RESPONSE_ACCEPT &&
           !cancel.stop_requested();
}

OwnedWidget newAlert(GtkWindow* parent, const std::string& heading, const std::string& text) {
    OwnedWidget alert = own(
        gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_OTHER, GTK_BUTTONS_NONE, "%s", heading.c_str()));
    // Both texts pass through "%s", so a percent sign in a file name is not read as a format.
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(alert.get()), "%s", text.c_str());
    return alert;
}

/// "*.[wW][aA][vV]" for "wav": GTK's patterns tell case apart.
std::string patternOf(const std::string& extension) {
    std::string pattern = "*.";
    // A digit has no case and simply appears twice: "mp3" gives "*.[mM][pP][33]".
    for (const char letter : extension) pattern += {'[', g_ascii_tolower(letter), g_ascii_toupper(letter), ']'};
    return pattern;
}

OwnedWidget newPanel(const View& view, GtkFileChooserAction action, const char* verb,
                     const std::vector<std::string>& extensions) {
    // The verb is both the window's title and the label of the accepting button.
    OwnedWidget panel = own(gtk_file_chooser_dialog_new(verb, windowOf(view), action, "Cancel", GTK_RESPONSE_CANCEL,
                                                        verb, GTK_RESPONSE_ACCEPT, nullptr));
    gtk_dialog_set_default_response(GTK_DIALOG(panel.get()), GTK_RESPONSE_ACCEPT);
    dropKeysForUnrealizedFocus(panel.get());
    keepOutOfRecentFiles(panel.get());
    // Without extensions no filter is set and files of every type are listed. The panel takes over
    // the new filter's floating reference.
    if (!extensions.empty()) {
        GtkFileFilter* filter = gtk_file_filter_new();
        for (const std::string& extension : extensions)
            gtk_file_filter_add_pattern(filter, patternOf(extension).c_str());
        gtk_file_chooser_set_filter(GTK_FILE_CHOOSER(panel.get()), filter);
    }
    return panel;
}

std::string chosenPath(const OwnedWidget& panel) {
    const OwnedText path(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(panel.get())));
    return path ? path.get() : "";
}

// Compares without regard to case: with "wav", "take.WAV" stays as it is and "take.w" becomes
// "take.w.wav". The length is checked first, so that a path shorter than the ending is not read
// from before its start.
std::string withExtension(const std::string& path, const std::string& extension) {
    const std::string ending = "." + extension;
    const bool present = path.size() >= ending.size() &&
                         g_ascii_strcasecmp(path.c_str() + path.size() - ending.size(), ending.c_str()) == 0;
    return present ? path : path + ending;
}

bool mayWrite(const std::string& path, const OwnedWidget& panel, const std::stop_token& cancel) {
    if (!g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) return true;
    // A file name need not be UTF-8, but the label's text must be.
    const OwnedText name(g_filename_display_basename(path.c_str()));
    const OwnedWidget question = newAlert(
        GTK_WINDOW(panel.get()), "“" + std::string(name.get()) + "” already exists. Do you want to replace it?",
        "Replacing it will overwrite its contents.");
    gtk_dialog_add_buttons(GTK_DIALOG(question.get()), "_Cancel", GTK_RESPONSE_CANCEL, "_Replace", GTK_RESPONSE_ACCEPT,
                           nullptr);
    // Enter on its own must not overwrite a file, so Cancel is the default.
    gtk_dialog_set_default_response(GTK_DIALOG(question.get()), GTK_RESPONSE_CANCEL);
    return accepted(question, cancel);
}

} // namespace

// Given no folder, the panel would start in its list of recent files, which it is kept out of.
std::string runOpenPanel(const View& view, const std::stop_token& cancel, const std::string& folder,
                         const std::vector<std::string>& extensions) {
    const OwnedWidget panel = newPanel(view, GTK_FILE_CHOOSER_ACTION_OPEN, "Open", extensions);
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(panel.get()), folder.c_str());
    return accepted(panel, cancel) ? chosenPath(panel) : std::string();
}

std::string runSavePanel(const View& view, const std::stop_token& cancel, const std::string& folder,
                         const std::string& name, const std::string& extension) {
    const OwnedWidget panel = newPanel(view, GTK_FILE_CHOOSER_ACTION_SAVE, "Save", {extension});
    // GTK takes the suggested name as UTF-8 only, so invalid bytes are replaced first.
    const OwnedText suggestion(g_utf8_make_valid(withExtension(name, extension).c_str(), -1));
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(panel.get()), folder.c_str());
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(panel.get()), suggestion.get());
    // GTK's own question would be about the name as typed, not about the file that gets replaced.
    while (accepted(panel, cancel)) {
        const std::string typed = chosenPath(panel);
        if (typed.empty()) continue;
        std::string path = withExtension(typed, extension);
        // If "take" is typed and "take.wav" exists, the question names "take.wav". A refusal goes
        // back to the same panel for another name, while a stop makes the next call of accepted
        // end the loop.
        if (mayWrite(path, panel, cancel)) return path;
    }
    return {};
}

void runAlert(const View& view, const std::stop_token& cancel, const std::string& heading, const std::string& text) {
    const OwnedWidget alert = newAlert(windowOf(view), heading, text);
    gtk_dialog_add_button(GTK_DIALOG(alert.get()), "OK", GTK_RESPONSE_ACCEPT);
    gtk_dialog_set_default_response(GTK_DIALOG(alert.get()), GTK_RESPONSE_ACCEPT);
    accepted(alert, cancel);
}

} // namespace platform::native
