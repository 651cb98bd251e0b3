/*
 * Reaches the desktop through GLib and GTK: user folders, opening files, the clipboard and the
 * alert sound. Clipboard and sound need a display and do without one quietly, reading as empty or
 * doing nothing. Showing a file is asynchronous, and falls back to opening its folder both when
 * there is no session bus and when the request is refused.
 */
#include "platform/native/Desktop.h"

#include "platform/native/Gtk.h"

#include <filesystem>
#include <mutex>

namespace platform::native {
namespace {

std::optional<std::string> userFolder(GUserDirectory kind, const char* usualName) {
    const char* configured = g_get_user_special_dir(kind);
    // Without a configured folder the usual name under home is tried, such as "Documents". Either
    // one counts only if it exists as a directory.
    std::string path = configured ? configured : homeFolder() + "/" + usualName;
    if (!g_file_test(path.c_str(), G_FILE_TEST_IS_DIR)) return std::nullopt;
    return path;
}

OwnedText uriOf(const std::string& path) {
    const OwnedObject<GFile> file(g_file_new_for_path(path.c_str()));
    return OwnedText(g_file_get_uri(file.get()));
}

/// Not every desktop has a file manager that can be asked to select a file; opening the folder is the next best thing.
void openFolderIfRefused(GObject* bus, GAsyncResult* result, gpointer folder) {
    // Takes over the copy made by `g_strdup` in `showInFileManager`, so it is freed whether or not
    // the call succeeded.
    const OwnedText path(static_cast<char*>(folder));
    const Owned<GVariant, g_variant_unref> answer(
        g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, nullptr));
    if (!answer) openInApplication(path.get());
}

GtkClipboard* clipboard() {
    GdkDisplay* display = gdk_display_get_default();
    return display ? gtk_clipboard_get_default(display) : nullptr;
}

} // namespace

bool connectToDisplay() {
    // In a GTK host the display is usually there already, and the toolkit must not be set up
    // again.
    if (gdk_display_get_default()) return true;
    static std::once_flag keepHostLocale;
    // Has to come before `gtk_init_check`, which would otherwise set the locale of the whole
    // process and could change how the host reads and writes numbers. It runs once, even if
    // connecting fails and is tried again.
    std::call_once(keepHostLocale, gtk_disable_setlocale);
    return gtk_init_check(nullptr, nullptr);
}

std::string homeFolder() {
    return g_get_home_dir();
}

std::optional<std::string> documentsFolder() {
    return userFolder(G_USER_DIRECTORY_DOCUMENTS, "Documents");
}

std::optional<std::string> desktopFolder() {
    return userFolder(G_USER_DIRECTORY_DESKTOP, "Desktop");
}

void openInApplication(const std::string& path) {
    // Errors are not reported: with nothing to open the path, the call has no effect.
    g_app_info_launch_default_for_uri(uriOf(path).get(), nullptr, nullptr);
}

void showInFileManager(const std::string& path) {
    constexpr const char* kFileManager = "org.freedesktop.FileManager1";
    const std::string folder = std::filesystem::path(path).parent_path();
    const OwnedObject<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    if (!bus) return openInApplication(folder);

    const OwnedText uri = uriOf(path);
    // The `^as` format reads strings up to the null pointer.
    const char* const uris[] = {uri.get(), nullptr};
    // Returns at once; the answer reaches `openFolderIfRefused` later through the main loop. The
    // folder is copied because the local string is gone by then.
    g_dbus_connection_call(bus.get(), kFileManager, "/org/freedesktop/FileManager1", kFileManager, "ShowItems",
                           g_variant_new("(^ass)", uris, ""), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
                           openFolderIfRefused, g_strdup(folder.c_str()));
}

std::string readClipboard() {
    // GTK runs the main loop while it waits, so other events can be handled before this returns.
    const OwnedText text(clipboard() ? gtk_clipboard_wait_for_text(clipboard()) : nullptr);
    return text ? text.get() : "";
}

bool writeClipboard(const std::string& utf8) {
    if (!clipboard()) return false;
    // GTK copies the text, so `utf8` need not outlive the call.
    gtk_clipboard_set_text(clipboard(), utf8.data(), static_cast<int>(utf8.size()));
    return true;
}

void alertSound() {
    if (GdkDisplay* display = gdk_display_get_default()) gdk_display_beep(display);
}

} // namespace platform::native
