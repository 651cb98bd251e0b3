/*
 * Drives a real window with pointer, key, drag and clipboard input and checks what reaches the
 * listener, the GTK state and the pixels of a screenshot. Input goes from the screen through the
 * window to the recorder, and heard() empties the log, so each comparison covers only the events
 * since the one before. Results that arrive later are awaited with waitUntil.
 */
#include "platform/Services.h"
#include "platform/native/Gtk.h"
#include "tests/platform/WindowRig.h"
#include "tests/support/Process.h"
#include "tests/support/Scratch.h"

namespace {

using Button = test::Screen::Button;
using Gdiplus::Color;
using testing::ElementsAre;
using testing::IsEmpty;
using Window = test::WindowRig;

TEST_F(Window, ClicksArriveWithTheirModifiers) {
    screen.click(10, 20);
    screen.holding("shift", [&] { screen.click(30, 40); });
    screen.holding("ctrl", [&] { screen.click(50, 60); });
    // A right click is a single event without an "up", and a middle click gives no event at all.
    screen.click(70, 80, Button::Right);
    screen.click(70, 80, Button::Middle);
    EXPECT_THAT(heard(),
                ElementsAre("down 10,20", "up", "down 30,40 shift", "up", "down 50,60 command", "up", "right 70,80"));
    // The first press of a double click arrives as a plain one, so a listener has already acted on
    // it when the second comes.
    screen.doubleClick(90, 100);
    EXPECT_THAT(heard(), ElementsAre("down 90,100", "up", "down 90,100 double", "up"));
}

TEST_F(Window, ADragGoesOnOutsideTheView) {
    editor.notesMoves = true;
    // The view is 400 wide, so the end at x = 500 lies outside it and is heard only because the
    // button is held. The drag passes through the midpoint, (100 + 500) / 2 = 300 and (100 + 200)
    // / 2 = 150.
    screen.drag(100, 100, 500, 200);
    // Whether and when a leave is told during the drag is left open; only the moves and the
    // buttons count here.
    std::erase(editor.log, "leave");
    EXPECT_THAT(heard(), ElementsAre("move 100,100", "down 100,100", "move 300,150", "move 500,200", "up"));

    screen.holding("shift", [&] { screen.moveTo(5, 6); });
    screen.moveTo(600, 6);
    EXPECT_THAT(heard(), ElementsAre("move 5,6 shift", "leave"));
}

TEST_F(Window, TheWheelCountsNotchesAndATouchpadIsScaledAndLimited) {
    screen.click(10, 20, Button::WheelUp);
    screen.holding("shift", [&] { screen.click(10, 20, Button::WheelDown); });
    EXPECT_THAT(heard(), ElementsAre("wheel 10,20 by 1", "wheel 10,20 by -1 shift"));

    // The X server has no touchpad, so its events are made by hand.
    auto* view = GTK_WIDGET(window->native());
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    const platform::native::OwnedObject<GdkDevice> touchpad(GDK_DEVICE(g_object_new(
        G_OBJECT_TYPE(pointer), "input-source", GDK_SOURCE_TOUCHPAD, "display", gdk_display_get_default(), nullptr)));
    // 5 points make a delta of -0.5, which is reported as 0.4. 100 points make -10 and are held to
    // 3, and likewise -100 to -3. Zero gives no event, hence three lines for four scrolls.
    for (const double points : {5, 100, 0, -100}) {
        const platform::native::Owned<GdkEvent, gdk_event_free> event(gdk_event_new(GDK_SCROLL));
        // Freeing the event releases its window, so the event needs a reference of its own.
        event->scroll.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(view)));
        event->scroll.direction = GDK_SCROLL_SMOOTH;
        // GDK counts downward scrolling as positive, while the listener gets upward as positive.
        event->scroll.delta_y = -points / 10;
        gdk_event_set_source_device(event.get(), touchpad.get());
        // The event goes straight to the widget without a position, which is why it is heard at
        // 0,0.
        gtk_widget_event(view, event.get());
    }
    EXPECT_THAT(heard(), ElementsAre("wheel 0,0 by 0.4", "wheel 0,0 by 3", "wheel 0,0 by -3"));
}

TEST_F(Window, TheCursorIsTheArrowAgainAfterLeaving) {
    const auto cursor = [&] { return gdk_window_get_cursor(gtk_widget_get_window(GTK_WIDGET(window->native()))); };
    window->cursor(PanelWindow::Cursor::Arrow);
    EXPECT_EQ(cursor(), nullptr);
    window->cursor(PanelWindow::Cursor{7});
    // Cursors are compared by address, so leaving must bring back this very object and not merely
    // one that looks the same.
    GdkCursor* arrow = cursor();
    for (const auto shape : {PanelWindow::Cursor::Hand, PanelWindow::Cursor::Crosshair,
                             PanelWindow::Cursor::ResizeLeftRight, PanelWindow::Cursor::OpenHand}) {
        screen.moveTo(10, 10);
        window->cursor(shape);
        EXPECT_THAT(cursor(), testing::AllOf(testing::NotNull(), testing::Ne(arrow)));
        // x = 600 is beyond the 400 pixels of the view, so this makes the pointer leave it.
        screen.moveTo(600, 10);
        EXPECT_EQ(cursor(), arrow);
    }
}

TEST_F(Window, PaintsReachTheScreenAndMayResizeAndRedraw) {
    EXPECT_EQ(parent.screenshot().GetPixel(399, 299), editor.colour);
    for (const Area size : {Area{0, 0, 800, 600}, Area{0, 0, 300, 250}}) {
        // The hook runs after the fill, so the changed colour can appear only through a further
        // paint, at the new size. Red goes from 16 to 66 and then to 116, which makes each round's
        // colour distinct.
        editor.whilePainting = [&] {
            editor.colour.red += 50;
            window->resize(size.w, size.h);
        };
        window->redraw();
        EXPECT_TRUE(screen.waitUntil([&] {
            // The last pixel inside the new size shows that the paint covers the whole of it,
            // after growing as well as after shrinking.
            return parent.area() == size && parent.screenshot().GetPixel(size.w - 1, size.h - 1) == editor.colour;
        }));
    }
}

TEST_F(Window, AChangeFirstPaintedInAPartialExposureIsShownEverywhere) {
    parent.screenshot();
    editor.colour = Color::fromArgb(0xFFFF8000);
    // Only a corner of 5 by 5 pixels is marked for painting, yet the pixel at (200, 200) must take
    // the new colour too.
    gtk_widget_queue_draw_area(GTK_WIDGET(window->native()), 0, 0, 5, 5);
    EXPECT_TRUE(screen.waitUntil([&] { return parent.screenshot().GetPixel(200, 200) == editor.colour; }));

    const int paints = editor.paints, ticks = editor.ticks;
    // At least six more ticks must pass without a single paint.
    ASSERT_TRUE(screen.waitUntil([&] { return editor.ticks > ticks + 5; }));
    EXPECT_EQ(editor.paints, paints) << "an idle window keeps painting";
}

TEST_F(Window, TypingReplacesTheTextAndOnlyReturnAccepts) {
    const std::pair<std::function<void()>, std::string> endings[] = {
        {[&] { screen.key("Return"); }, "accepted"},
        {[&] { screen.key("Escape"); }, "cancelled"},
        {[&] { screen.key("Tab"); }, "cancelled"},
    };
    for (const auto& [end, report] : endings) {
        std::wstring typed;
        // The text is fetched from inside the report, so typeEnd() must work while the window is
        // still calling its listener.
        editor.onNextEvent = [&] { typed = window->typeEnd(); };
        window->typeStart(L"440 Hz", 100, 100, 90, 22);
        screen.type("1.5 kHz");
        end();
        EXPECT_THAT(heard(), ElementsAre(report));
        EXPECT_EQ(typed, L"1.5 kHz");
    }

    window->typeStart(L"Süß \U0001F3B9", 100, 100, 90, 22);
    // This click falls inside the field and stays with it, so the listener hears nothing. The next
    // one falls outside, where it both presses on the view and cancels the field, in an order that
    // is left open.
    screen.click(110, 110);
    EXPECT_THAT(heard(), IsEmpty());
    screen.click(10, 10);
    EXPECT_THAT(heard(), testing::UnorderedElementsAre("down 10,10", "cancelled", "up"));
    // A cancelled field keeps its text until typeEnd() takes it; a second call finds nothing.
    EXPECT_EQ(window->typeEnd(), L"Süß \U0001F3B9");
    EXPECT_EQ(window->typeEnd(), L"");
}

TEST_F(Window, AnEndedFieldReportsNothing) {
    window->typeStart(L"first", 100, 100, 90, 22);
    // The second field opens while the press that would cancel the first is still being handled.
    // Neither the replaced field nor the one closed by typeEnd() may report afterwards.
    editor.onNextEvent = [&] { window->typeStart(L"second", 100, 200, 90, 22); };
    screen.click(10, 10);
    EXPECT_EQ(window->typeEnd(), L"second");
    screen.key("Return");
    EXPECT_THAT(heard(), ElementsAre("down 10,10", "up"));
}

TEST_F(Window, AFieldFillsExactlyItsBox) {
    // The box covers x from 100 to 159 and y from 100 to 121, so 160 and 122 are the first pixels
    // outside it. The long text must not widen the field.
    window->typeStart(L"a text much longer than the box", 100, 100, 60, 22);
    const Gdiplus::Bitmap shot = parent.screenshot();
    EXPECT_NE(shot.GetPixel(100, 100), editor.colour);
    EXPECT_NE(shot.GetPixel(159, 121), editor.colour);
    EXPECT_EQ(shot.GetPixel(160, 110), editor.colour);
    EXPECT_EQ(shot.GetPixel(130, 122), editor.colour);
}

TEST_F(Window, TheSearchFieldHandsOnItsNavigationKeys) {
    window->searchStart(L"kept from before", 20, 20, 200, 24);
    screen.type("pad");
    EXPECT_EQ(window->searchText(), L"pad") << "the text it opened with was selected";
    // These keys are reported and leave the text and the focus alone, so the "s" still lands
    // behind "pad". Home stays with the field and moves the caret to the front.
    for (const char* key : {"Up", "Down", "Return", "Escape", "Page_Up", "Page_Down"}) screen.key(key);
    screen.type("s");
    screen.key("Home");
    screen.type("warm ");
    EXPECT_THAT(heard(), ElementsAre("key 1", "key 2", "key 3", "key 4", "key 5", "key 6"));
    EXPECT_EQ(window->searchText(), L"warm pads");

    // A click on the view takes the focus, so "lost" does not reach the field. searchFocus()
    // brings the caret back to where it was, behind "warm ", without selecting the text.
    screen.click(300, 200);
    screen.type("lost");
    window->searchFocus();
    screen.type("soft ");
    EXPECT_EQ(window->searchText(), L"warm soft pads");
    window->searchEnd();
    EXPECT_EQ(window->searchText(), L"");
}

/// Another window, at (500, 0), from which a list of URIs can be dragged.
class DragSource {
public:
    explicit DragSource(std::string list) : uris(std::move(list)) {
        gtk_drag_source_set(window.get(), GDK_BUTTON1_MASK, nullptr, 0, GDK_ACTION_COPY);
        gtk_drag_source_add_uri_targets(window.get());
        platform::native::connect<&DragSource::supply>(window.get(), "drag-data-get", this);
        platform::native::connect<&DragSource::end>(window.get(), "drag-end", this);
        gtk_window_move(GTK_WINDOW(window.get()), 500, 0);
        gtk_widget_show_now(window.get());
    }

    void dropOnView(test::Screen& screen) {
        screen.moveTo(550, 50);
        screen.press();
        // GTK starts a drag only once the pointer has moved some way with the button down. x = 520
        // is still over the source window, and the later steps are over the view.
        for (const int x : {520, 300, 200, 100}) screen.moveTo(x, 50);
        screen.release();
        // The source must live until its drag has ended, as the test destroys it right after this
        // call.
        EXPECT_TRUE(screen.waitUntil([&] { return ended; }));
    }

private:
    void supply(GdkDragContext*, GtkSelectionData* data, guint, guint) {
        // The data are units of 8 bits with an explicit length, so no terminating zero is needed.
        gtk_selection_data_set(data, gtk_selection_data_get_target(data), 8,
                               reinterpret_cast<const guchar*>(uris.data()), int(uris.size()));
    }
    void end(GdkDragContext*) { ended = true; }

    std::string uris;
    bool ended = false;
    // Declared last so that the widget goes first, while the members its handlers use still exist.
    platform::native::OwnedWidget window = platform::native::own(gtk_window_new(GTK_WINDOW_TOPLEVEL));
};

TEST_F(Window, OnlyTheFirstDroppedFileIsDelivered) {
    DragSource("https://example.org/a.wav\r\n").dropOnView(screen);
    // The path arrives with its escapes decoded: %20 becomes a space, and %C3%BC and %C3%9F become
    // the UTF-8 bytes of ü and ß. The web address before it gives no event.
    DragSource("file:///a%20b/S%C3%BC%C3%9F.wav\r\nfile:///second.wav\r\n").dropOnView(screen);
    EXPECT_THAT(heard(), ElementsAre("drop /a b/Süß.wav"));
}

TEST_F(Window, TheClipboardIsSharedWithOtherPrograms) {
    const test::ScratchFolder folder;
    EXPECT_EQ(platform::clipboardText(), "");
    // The byte 0xFF cannot occur in UTF-8, so the text is refused.
    EXPECT_FALSE(platform::copyText("\xFF"));
    ASSERT_TRUE(platform::copyText("Veltrinox:Süß"));
    test::Process reader({"xclip", "-selection", "clipboard", "-out"}, folder / "pasted");
    // Under X the text stays with the program that copied it, so this one must answer xclip's
    // request while it waits for it to finish.
    ASSERT_TRUE(screen.waitUntil([&] { return !reader.running(); }));
    EXPECT_EQ(reader.output(), "Veltrinox:Süß");

    test::store(folder / "text", std::vector<uint8_t>{'h', 'i'});
    // With -quiet xclip stays in the foreground and goes on serving the text for as long as this
    // object lives.
    const test::Process writer({"xclip", "-selection", "clipboard", "-quiet", folder / "text"}, folder / "log");
    EXPECT_TRUE(screen.waitUntil([] { return platform::clipboardText() == "hi"; }));
}

} // namespace
