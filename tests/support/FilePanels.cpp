#include "tests/support/FilePanels.h"

#include "platform/native/Gtk.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace test {
namespace {

using namespace platform::native;

GtkWidget* find(GtkWidget* widget, const std::function<bool(GtkWidget*)>& wanted) {
    if (wanted(widget)) return widget;
    GtkWidget* found = nullptr;
    if (GTK_IS_CONTAINER(widget)) {
        const Owned<GList, g_list_free> children(gtk_container_get_children(GTK_CONTAINER(widget)));
        for (GList* child = children.get(); child && !found; child = child->next)
            found = find(GTK_WIDGET(child->data), wanted);
    }
    return found;
}

/// The entry for the recent files in the panel's sidebar, if it shows one.
GtkWidget* recentEntry(GtkWidget* panel) {
    GtkWidget* sidebar = find(panel, [](GtkWidget* widget) { return GTK_IS_PLACES_SIDEBAR(widget); });
    if (!sidebar) return nullptr;
    return find(sidebar, [](GtkWidget* widget) {
        return GTK_IS_LABEL(widget) && gtk_widget_is_drawable(widget) &&
               g_strcmp0(gtk_label_get_text(GTK_LABEL(widget)), "Recent") == 0;
    });
}

/// In its list of recent files a panel has no folder.
bool inAFolder(GtkWidget* panel) {
    const OwnedText folder(gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(panel)));
    return folder != nullptr;
}

void clickAt(Screen& screen, GtkWidget* widget, int x, int y) {
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    int inTop = 0, down = 0, rootX = 0, rootY = 0;
    ASSERT_TRUE(gtk_widget_translate_coordinates(widget, top, x, y, &inTop, &down));
    gdk_window_get_root_coords(gtk_widget_get_window(top), inTop, down, &rootX, &rootY);
    screen.click(rootX, rootY);
}

/// A click on the last row of the panel's list, whichever list it shows.
void clickTheLastRow(Screen& screen, GtkWidget* panel) {
    GtkWidget* list = find(panel, [](GtkWidget* widget) { return GTK_IS_TREE_VIEW(widget); });
    ASSERT_NE(list, nullptr);
    GtkTreeModel* rows = gtk_tree_view_get_model(GTK_TREE_VIEW(list));
    const int count = rows ? gtk_tree_model_iter_n_children(rows, nullptr) : 0;
    if (count == 0) {
        clickAt(screen, list, gtk_widget_get_allocated_width(list) / 2, gtk_widget_get_allocated_height(list) / 2);
        return;
    }
    const Owned<GtkTreePath, gtk_tree_path_free> last(gtk_tree_path_new_from_indices(count - 1, -1));
    GdkRectangle cell{};
    gtk_tree_view_get_cell_area(GTK_TREE_VIEW(list), last.get(), nullptr, &cell);
    int x = 0, y = 0;
    gtk_tree_view_convert_bin_window_to_widget_coords(GTK_TREE_VIEW(list), 60, cell.y + cell.height / 2, &x, &y);
    clickAt(screen, list, x, y);
}

} // namespace

void addToRecentFiles(const std::vector<std::filesystem::path>& files) {
    GtkRecentManager* recent = gtk_recent_manager_get_default();
    for (const std::filesystem::path& file : files) {
        const OwnedText uri(g_filename_to_uri(file.c_str(), nullptr, nullptr));
        GtkRecentData data{};
        data.mime_type = const_cast<char*>("audio/x-wav");
        data.app_name = const_cast<char*>("player");
        data.app_exec = const_cast<char*>("player %u");
        ASSERT_TRUE(gtk_recent_manager_add_full(recent, uri.get(), &data));
    }
    // The list is written out a moment later: that is let happen now, so that it is not still under way at the end.
    bool written = false;
    const auto heard = [](bool* flag) { *flag = true; };
    const gulong handler = g_signal_connect_swapped(recent, "changed", G_CALLBACK(+heard), &written);
    EXPECT_TRUE(Screen::shared().waitUntil([&] { return written; }));
    g_signal_handler_disconnect(recent, handler);
}

void hurryThroughRecentFiles(Screen& screen, const std::filesystem::path& typed) {
    GtkWidget* panel = gtk_grab_get_current();
    ASSERT_TRUE(GTK_IS_FILE_CHOOSER(panel));
    // The list shows once the panel has looked at its folder.
    GtkWidget* list = find(panel, [](GtkWidget* widget) { return GTK_IS_TREE_VIEW(widget); });
    ASSERT_TRUE(screen.waitUntil([&] { return inAFolder(panel) && gtk_tree_view_get_model(GTK_TREE_VIEW(list)); }));

    if (GtkWidget* recent = recentEntry(panel)) {
        ADD_FAILURE() << "the sidebar offers the list of recent files";
        clickAt(screen, recent, 4, 4);
        EXPECT_FALSE(inAFolder(panel)) << "a click on it shows the list";
    }
    screen.key("ctrl+l");
    screen.xdotool({"type", "--delay", "2", "--", typed.string() + "/"});
    clickTheLastRow(screen, panel);
    screen.key("Down");
    screen.key("Up");
    EXPECT_TRUE(inAFolder(panel));

    screen.key("alt+r");
    EXPECT_TRUE(inAFolder(panel)) << "Alt+R goes to the list of recent files";
    clickTheLastRow(screen, panel);
    const std::string pasted = typed.string() + "/";
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), pasted.c_str(), -1);
    screen.key("ctrl+v");
    // The panel asks for the text and puts it into its location field once it comes.
    EXPECT_TRUE(screen.waitUntil([&] {
        GtkWidget* field = gtk_window_get_focus(GTK_WINDOW(panel));
        return GTK_IS_ENTRY(field) && std::string_view(gtk_entry_get_text(GTK_ENTRY(field))).starts_with(pasted);
    }));
    clickTheLastRow(screen, panel);
    screen.key("Down");
    screen.key("Up");
    EXPECT_TRUE(inAFolder(panel));
    // What was pasted goes with the panel, so that the clipboard is as the next test expects to find it.
    gtk_clipboard_clear(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));

    // A panel looks at what its location field holds on a timer of its own, which must not outlive it, as a hurried
    // user's panel would not: a person takes longer than that to reach for Escape.
    GtkWidget* chooser = find(panel, [](GtkWidget* widget) { return GTK_IS_FILE_CHOOSER_WIDGET(widget); });
    EXPECT_TRUE(screen.waitUntil([&] { return !g_main_context_find_source_by_user_data(nullptr, chooser); }));
    // The first Escape may only close a list of completions.
    bool answered = false;
    const auto heard = [](bool* flag) { *flag = true; };
    const gulong handler = g_signal_connect_swapped(panel, "response", G_CALLBACK(+heard), &answered);
    for (int tries = 0; tries < 3 && !answered; ++tries) screen.key("Escape");
    g_signal_handler_disconnect(panel, handler);
    EXPECT_TRUE(answered);
}

} // namespace test
