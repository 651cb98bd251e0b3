/*
 * Opens menus, file panels and message boxes on a GTK window and answers them with simulated
 * input. Such a call returns only once its menu or panel has closed, so the reaction has to be
 * registered on the screen before the call is made. Where a test sets editor.onNextEvent, a click
 * starts the call from inside the editor's event handler, which is how a plugin's own interface
 * would make it. The tests also cover what stays in force meanwhile: the release of a press, the
 * timer, painting, and the destruction of the window.
 */
#include "platform/Services.h"
#include "platform/native/Gtk.h"
#include "platform/native/Owned.h"
#include "tests/platform/WindowRig.h"
#include "tests/support/FilePanels.h"
#include "tests/support/Scratch.h"

#include <gtk/gtk.h>

namespace {

using testing::ElementsAre;
using Modal = test::WindowRig;

// The ids start at 1 because 0 is the answer of a dismissed menu. The underscore and the "<b>"
// must show as they are, though GTK can read them as a mnemonic and as markup. An entry marked as
// separator shows as a line, without its text.
const std::vector<MenuItem> kMenu = {
    {.id = 1, .text = L"Süß_1 <b>", .checked = true},
    {.id = 2, .text = L"Unseen", .separator = true},
    {.id = 3, .text = L"Locked", .checked = true, .disabled = true},
    {.id = 4, .text = L"More", .children = {{.id = 5, .text = L"Deeper", .children = {{.id = 6, .text = L"Deepest"}}}}},
};

TEST_F(Modal, AMenuAnswersWithThePickedEntry) {
    // Neither an id nor the 0 of a dismissed menu, so a popup that never ran cannot pass for an
    // answer.
    int picked = -1;
    editor.onNextEvent = [&] { picked = window->popup(kMenu, 50, 60); };
    screen.pickFromMenu({"More", "Deeper", "Deepest"});
    screen.click(50, 60, test::Screen::Button::Right);
    EXPECT_EQ(picked, 6);

    screen.whenMenuOpens([&] { screen.click(215, 165); });
    EXPECT_EQ(window->popup(kMenu, 200, 150), 1) << "the first entry lies at the given point";
}

TEST_F(Modal, ADismissedMenuAnswersZeroWhateverWasTouched) {
    screen.whenMenuOpens([&] {
        EXPECT_THAT(screen.menuEntries(),
                    ElementsAre("Süß_1 <b> [checked]", "-", "Locked [checked] [disabled]", "More"));
        // Opening a submenu is no choice: the click far outside then closes the menu, and the
        // answer is 0 and not 4.
        screen.clickMenuEntry("More");
        screen.click(1000, 1000);
    });
    EXPECT_EQ(window->popup(kMenu, 50, 60), 0);

    screen.whenMenuOpens([&] {
        // The disabled entry must not answer with its id 3, and Escape dismisses the menu after
        // it.
        screen.clickMenuEntry("Locked");
        screen.key("Escape");
    });
    EXPECT_EQ(window->popup(kMenu, 50, 60), 0);
}

TEST_F(Modal, AReleaseThatAMenuTookStillEndsThePress) {
    // The menu opens while the press at 10, 10 is being handled, so the release goes to the menu.
    // The editor must still hear an "up", or it would take the later move to 20, 20 for a drag.
    editor.onNextEvent = [&] { window->popup(kMenu, 200, 150); };
    screen.whenMenuOpens([&] { screen.key("Escape"); });
    screen.click(10, 10);
    screen.moveTo(20, 20);
    EXPECT_THAT(heard(), ElementsAre("down 10,10", "up"));
}

TEST_F(Modal, TheSavePanelAddsTheExtensionAndAsksBeforeReplacing) {
    const test::ScratchFolder folder;
    const auto ask = [&] { return window->askSave(folder.path(), "Pad 1.5", "veltrinox"); };
    screen.cancelPanel("Save");
    EXPECT_EQ(ask(), "");
    // An empty answer keeps the suggested name. Its ".5" is not taken for an extension, so the
    // real one is still added.
    screen.answerPanel("Save", "");
    EXPECT_EQ(ask(), folder / "Pad 1.5.veltrinox");

    // "Taken" is typed without its extension below, and the question about replacing names the
    // complete file. The extension must therefore be added before looking for an existing file.
    test::store(folder / "Taken.veltrinox", {});
    screen.answerPanel("Save", "Taken");
    // Return declines to replace and leads back to the panel, which takes the next answer.
    // "Free.VELTRINOX" already has the extension in capitals, so it is not added twice.
    screen.whenDialogShows("Taken.veltrinox", [&] { screen.key("Return"); });
    screen.answerPanel("Save", "Free.VELTRINOX");
    EXPECT_EQ(ask(), folder / "Free.VELTRINOX");

    screen.answerPanel("Save", "Taken");
    // Alt+R presses the button that replaces, so this time the path of the existing file is the
    // answer.
    screen.whenDialogShows("Taken.veltrinox", [&] { screen.key("alt+r"); });
    EXPECT_EQ(ask(), folder / "Taken.veltrinox");
}

TEST_F(Modal, TheOpenPanelAnswersWithAFileOrNothing) {
    const test::ScratchFolder folder;
    // The capitals matter: a file ending in "WAV" has to be accepted where "wav" is asked for.
    test::store(folder / "Bell.WAV", {});
    screen.answerPanel("Open", folder / "Bell.WAV");
    EXPECT_EQ(window->askOpen({"wav", "mp3"}), folder / "Bell.WAV");
    screen.whenDialogShows("Open", [&] { screen.key("Escape"); });
    EXPECT_EQ(window->askOpen({"wav"}), "");
}

// The steps build on each other, since each one relies on the folder that an earlier panel left
// behind or on a folder removed just before.
TEST_F(Modal, TheOpenPanelStartsInTheFolderLastUsedElseTheUsersOwn) {
    const std::filesystem::path documents = platform::documents(), own = documents / "Veltrinox";
    std::filesystem::create_directories(own);
    // Held by pointer so that the folder can be deleted halfway through the test.
    auto chosen = std::make_unique<test::ScratchFolder>();
    test::store(*chosen / "Bell.wav", {});
    screen.answerPanel("Open", *chosen / "Bell.wav");
    ASSERT_EQ(window->askOpen({"wav"}), *chosen / "Bell.wav");

    const auto startsIn = [&] {
        std::string folder;
        screen.whenDialogShows("Open", [&] {
            // An open panel is modal and holds the GTK grab, which makes it the current grab
            // widget.
            GtkWidget* panel = gtk_grab_get_current();
            // The panel learns its folder a moment after it opens; in its list of recent files it has none.
            const auto shown = [&] {
                // GTK returns a newly allocated string here, or null without a folder, so the text
                // is owned and checked before use.
                const platform::native::OwnedText current(gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(panel)));
                folder = current ? current.get() : "";
                return !folder.empty();
            };
            EXPECT_TRUE(screen.waitUntil(shown));
            screen.key("Escape");
        });
        EXPECT_EQ(window->askOpen({"wav"}), "");
        return std::filesystem::path(folder);
    };
    EXPECT_EQ(startsIn(), chosen->path()) << "where the last file came from";
    chosen.reset();
    EXPECT_EQ(startsIn(), own) << "once that folder is gone";
    // Works without remove_all because nothing was stored in this folder.
    std::filesystem::remove(own);
    EXPECT_EQ(startsIn(), documents);

    const test::ScratchFolder saved;
    screen.answerPanel("Save", saved / "Pad.mid");
    // The panel is opened on the documents folder but the file is chosen elsewhere, so the check
    // below can tell the chosen folder from the offered one.
    ASSERT_EQ(window->askSave(documents, "Pad", "mid"), saved / "Pad.mid");
    EXPECT_EQ(startsIn(), saved.path()) << "a save panel counts too";
}

TEST_F(Modal, NoPanelCanBeHurriedIntoItsListOfRecentFiles) {
    const test::ScratchFolder elsewhere, here, empty;
    std::vector<std::filesystem::path> played;
    for (const char* name : {"Bell 1.wav", "Bell 2.wav", "Bell 3.wav", "Bell 4.wav"})
        test::store(played.emplace_back(elsewhere / name), {});
    test::addToRecentFiles(played);
    test::store(here / "Pad.wav", {});
    screen.answerPanel("Open", here / "Pad.wav");
    // Makes "here" the folder last used, and its file one that was chosen through a panel.
    ASSERT_EQ(window->askOpen({"wav"}), here / "Pad.wav");

    // Run on an open panel of either kind; both calls must then come back with an empty path
    // instead of one of the recent files.
    const auto hurry = [&] { test::hurryThroughRecentFiles(screen, empty.path()); };
    screen.whenDialogShows("Open", hurry);
    EXPECT_EQ(window->askOpen({"wav"}), "");
    screen.whenDialogShows("Save", hurry);
    EXPECT_EQ(window->askSave(here.path(), "Pad 2", "wav"), "");

    // The desktop's list stays as it was, and goes on learning the files chosen here.
    played.push_back(here / "Pad.wav");
    for (const std::filesystem::path& file : played) {
        // The recent files are looked up by URI and not by path.
        const platform::native::OwnedText uri(g_filename_to_uri(file.c_str(), nullptr, nullptr));
        EXPECT_TRUE(gtk_recent_manager_has_item(gtk_recent_manager_get_default(), uri.get())) << file;
    }
}

/// Whether a list of completions shows below a text field.
bool completionShows() {
    // The list belongs to the caller but the windows in it do not, so only the list itself is
    // freed.
    const platform::native::Owned<GList, g_list_free> toplevels(gtk_window_list_toplevels());
    for (GList* each = toplevels.get(); each; each = each->next) {
        GtkWidget* popup = GTK_WIDGET(each->data);
        // An open menu also sits in a mapped popup window, so windows with a menu inside are left
        // out.
        if (gtk_window_get_window_type(GTK_WINDOW(popup)) == GTK_WINDOW_POPUP && gtk_widget_get_mapped(popup) &&
            !GTK_IS_MENU(gtk_bin_get_child(GTK_BIN(popup))))
            return true;
    }
    return false;
}

TEST_F(Modal, APanelTakesKeysWhileItsLocationBarSlidesOpen) {
    const test::ScratchFolder folder;
    for (const char* name : {"Bell 1.wav", "Bell 2.wav"}) test::store(folder / name, {});
    // Ctrl+L gives the keyboard to a field that shows only once its bar has slid open, a frame or more later.
    struct Animated {
        Animated() { g_object_set(gtk_settings_get_default(), "gtk-enable-animations", true, nullptr); }
        // Runs on each way out of the test, so animations do not stay on for the tests that
        // follow.
        ~Animated() { g_object_set(gtk_settings_get_default(), "gtk-enable-animations", false, nullptr); }
    } const animated;
    const auto typeAndGiveUp = [&] {
        screen.key("ctrl+l");
        // The focus moves to the field at once, before the field is realized, which is why the
        // wait below is needed.
        GtkWidget* field = gtk_window_get_focus(GTK_WINDOW(gtk_grab_get_current()));
        ASSERT_TRUE(GTK_IS_ENTRY(field));
        // Keys typed before then are lost, as they always were.
        ASSERT_TRUE(screen.waitUntil([&] { return gtk_widget_get_realized(field); }));
        gtk_entry_set_text(GTK_ENTRY(field), (folder.path().string() + "/").c_str());
        // Position -1 puts the cursor behind the text, so the typed "B" follows the slash and both
        // "Bell" files match it.
        gtk_editable_set_position(GTK_EDITABLE(field), -1);
        screen.type("B");
        EXPECT_TRUE(screen.waitUntil(completionShows));
        screen.key("Escape"); // closes the list of completions
        screen.key("Escape"); // and then the panel
    };
    screen.whenDialogShows("Open", typeAndGiveUp);
    EXPECT_EQ(window->askOpen({"wav"}), "");
    screen.whenDialogShows("Save", typeAndGiveUp);
    EXPECT_EQ(window->askSave(folder.path(), "x", "mid"), "");
}

TEST_F(Modal, AMessageWaitsForOkWhileTimerAndPaintsGoOn) {
    bool acknowledged = false;
    screen.whenDialogShows("100% <b>full</b> %s", [&] {
        // The counts are taken while the message is already open, so the growth awaited below can
        // only happen during it. The redraw asks for the paint.
        const int ticks = editor.ticks, paints = editor.paints;
        window->redraw();
        EXPECT_TRUE(screen.waitUntil([&] { return editor.ticks > ticks + 2 && editor.paints > paints; }));
        screen.key("Return");
        acknowledged = true;
    });
    editor.onNextEvent = [&] { window->message(L"100% <b>full</b> %s"); };
    screen.click(10, 10);
    EXPECT_TRUE(acknowledged);
}

TEST_F(Modal, ClosingCancelsItAndFreeingWaitsForTheHandler) {
    const test::ScratchFolder folder;
    test::store(folder / "Taken.mid", {});
    using Action = test::Screen::Action;
    // Each entry starts one kind of modal call, arranges for "close" to run while it is open, and
    // returns whether the call ended as cancelled. The save call has the question about replacing
    // open on top of its panel, so both must go. A message has no answer, so returning at all is
    // enough.
    const std::function<bool(const Action&)> cancelledCalls[] = {
        [&](const Action& close) {
            screen.whenMenuOpens([&] {
                screen.clickMenuEntry("More");
                close();
            });
            return window->popup(kMenu, 50, 60) == 0;
        },
        [&](const Action& close) {
            screen.whenDialogShows("Open", close);
            return window->askOpen({"wav"}).empty();
        },
        [&](const Action& close) {
            screen.answerPanel("Save", "Taken");
            screen.whenDialogShows("replace", close);
            return window->askSave(folder.path(), "x", "mid").empty();
        },
        [&](const Action& close) {
            screen.whenDialogShows("Veltrinox", close);
            window->message(L"Something failed.");
            return true;
        },
    };
    for (const auto& call : cancelledCalls) {
        editor.onNextEvent = [&] {
            EXPECT_TRUE(call([&] {
                // Closing ends the modal call, while the reset is put off until the events are
                // done. Freeing the window at once would destroy it under the handler that is
                // still using it.
                window->close();
                PanelWindow::afterEvents([&] { window.reset(); });
            }));
            ASSERT_NE(window, nullptr);
            // A handler that does not know yet may go on using its window.
            window->message(L"Never shown");
            window->typeStart(L"x", 0, 0, 50, 20);
            window->resize(10, 10);
            // On a closed window the menu does not wait for input but answers 0 at once.
            EXPECT_EQ(window->popup(kMenu, 0, 0), 0);
        };
        screen.click(10, 10);
        // By the time the click returns, the handler has finished and the postponed reset has run.
        EXPECT_EQ(window, nullptr);
        screen.click(20, 20);
        // Neither the release of the first click nor the second click may reach the editor once
        // its window is closed.
        EXPECT_THAT(heard(), ElementsAre("down 10,10"));

        // The next round needs a window again, placed in the same parent.
        window = PanelWindow::open(parent.view(), 400, 300, editor);
        parent.show();
    }
}

TEST_F(Modal, TheWindowAndItsParentMayBeDestroyedOutright) {
    // Here nothing is closed first: the window is freed while its own popup call is still running,
    // and that call must still return 0.
    screen.whenMenuOpens([&] { window.reset(); });
    EXPECT_EQ(window->popup(kMenu, 50, 60), 0);

    auto shortLived = std::make_unique<test::ParentWindow>();
    window = PanelWindow::open(shortLived->view(), 400, 300, editor);
    window->searchStart(L"pad", 0, 0, 100, 20);
    shortLived->show();
    // Destroying the parent takes the native view away but leaves the window object, so the calls
    // after the popup must cope with a view that is gone.
    screen.whenMenuOpens([&] { shortLived.reset(); });
    EXPECT_EQ(window->popup(kMenu, 50, 60), 0);
    window->redraw();
    window->searchFocus();
    window->close();
}

} // namespace
