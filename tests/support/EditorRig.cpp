/*
 * Plays the user, the host and the clock for an editor that runs without a display. OpenEditor
 * turns points in design units into pixels and hands them to the panel's own event handlers; the
 * panel answers through TestHost, which logs each call, applies edits to the sound, and fails the
 * test on calls out of order. Time and the window come from FakeSystem, so nothing moves until
 * tick is called. inStep then compares what the host heard with what the sound holds.
 */
#include "tests/support/EditorRig.h"

#include "controls/Controls.h"
#include "editor/Hints.h"
#include "editor/Preferences.h"
#include "engine/params/ParamTable.h"
#include "platform/Gdiplus.h"
#include "platform/Services.h"
#include "platform/WideText.h"

#include <filesystem>

namespace test {
namespace {

using editor::Point;

// The scale is read on each call, so a point stays on its target after the editor is resized.
Point inPixels(Point at) {
    return {at.x * Panel::scale(), at.y * Panel::scale()};
}

} // namespace

// heard starts as a copy of the sound's values, which works because sound is declared, and so
// built, before it.
TestHost::TestHost(HostKind hostKind) : kind(hostKind), heard(editor::valuesOf(*sound)) {}

void TestHost::beginEdit(int param) {
    EXPECT_FALSE(editorGone);
    ++openGestures.at(param);
}

// Values arrive as a fraction from 0 to 1, not in the parameter's unit. The value goes both to
// heard and to the sound, so a later change to the sound behind the host's back shows up in
// inStep.
void TestHost::edit(int param, float value) {
    EXPECT_GT(openGestures.at(param), 0) << "an edit outside a gesture";
    EXPECT_TRUE(value >= 0 && value <= 1) << value;
    edited.push_back(Param{param});
    heard.at(param) = value;
    sound->setValue(Param{param}, value);
}

void TestHost::endEdit(int param) {
    EXPECT_FALSE(editorGone);
    // An end without a beginning takes the count to -1, which fails here and again in inStep.
    EXPECT_GE(--openGestures.at(param), 0);
    ended.push_back(Param{param});
}

void TestHost::stateChanged() {
    EXPECT_FALSE(editorGone);
    ++stateChanges;
}

// The answer tells the editor whether the host showed a menu. The parameter is noted even when it
// did not.
bool TestHost::paramMenu(int param, PanelWindow& window, int x, int y) {
    menuParam = Param{param};
    if (offersParamMenu) window.popup({{1, L"Create automation clip"}}, x, y);
    return offersParamMenu;
}

void TestHost::playNote(int note, float velocity) {
    EXPECT_FALSE(editorGone);
    if (velocity > 0) {
        sounding[note] = velocity;
        played.push_back(note);
        sound->keysDown.press(note);
    } else {
        sounding.erase(note);
        sound->keysDown.release(note);
    }
}

bool TestHost::toPianoRoll(const std::vector<engine::ChopEvent>& notes) {
    if (takesPianoRoll) pianoRoll = notes;
    return takesPianoRoll;
}

testing::AssertionResult TestHost::inStep() const {
    for (const Param param : engine::kAllParams) {
        const char* name = engine::kParams[param].name;
        if (openGestures[param] != 0) return testing::AssertionFailure() << name << " is still in a gesture";
        // The comparison is exact, since edit stores the same number on both sides. The first
        // parameter that differs is the one reported.
        if (heard[param] != sound->value(param))
            return testing::AssertionFailure() << name << " is " << sound->value(param) << ", not " << heard[param];
    }
    return testing::AssertionSuccess();
}

void TestHost::automate(Param param, float real) {
    sound->setReal(param, real);
    // The value is read back from the sound instead of being converted here, so heard matches
    // whatever setReal stored.
    heard[param] = sound->value(param);
}

MenuItem entryOf(const std::vector<MenuItem>& menu, const std::vector<std::wstring>& titles) {
    // The menu is wrapped in a nameless root, so each title is looked up the same way, one level
    // deeper each time. An empty chain returns that root.
    MenuItem entry{.children = menu};
    for (const std::wstring& title : titles) {
        const auto found = std::ranges::find(entry.children, title, &MenuItem::text);
        if (found == entry.children.end()) {
            ADD_FAILURE() << "no menu entry " << platform::utf8(title);
            return {};
        }
        // The found entry lives inside entry.children, which this assignment replaces, so it is
        // copied out first.
        entry = MenuItem(*found);
    }
    return entry;
}

OpenEditor::OpenEditor(FakeSystem& system, HostKind kind) : host(kind), fakes(system) {
    reopen();
}

OpenEditor::~OpenEditor() {
    close();
}

void OpenEditor::reopen() {
    close();
    // The flag is cleared before the panel is created, so that calls made while it opens are not
    // taken for calls from a closed editor.
    host.editorGone = false;
    panel = static_cast<editor::PanelImpl*>(Panel::create(nullptr, host));
    window = fakes.window;
}

void OpenEditor::close() {
    // panel is null before destroy runs, and a second close finds nothing to destroy. Calls to the
    // host during destroy are still allowed, as editorGone is set only afterwards.
    if (panel) std::exchange(panel, nullptr)->destroy();
    window = nullptr;
    host.editorGone = true;
}

std::wstring OpenEditor::hint() const {
    return editor::hintShown(view()) ? editor::hintText(view()) : L"";
}

editor::Ctl OpenEditor::controlOf(Param param) const {
    for (const editor::Ctl& ctl : view().navigation.layout().ctls)
        if (ctl.param == param && ctl.shownOn(page())) return ctl;
    throw std::logic_error(std::string(engine::kParams[param].name) + " is not on this page");
}

void OpenEditor::down(Point at, bool shift) {
    panel->onDown(inPixels(at).x, inPixels(at).y, shift, false, false);
}

void OpenEditor::move(Point to, bool shift) {
    panel->onMove(inPixels(to).x, inPixels(to).y, shift);
}

void OpenEditor::up() {
    // The press before this may have closed the editor, and then there is no panel left to tell.
    if (panel) panel->onUp();
}

void OpenEditor::click(Point at) {
    down(at);
    up();
}

void OpenEditor::doubleClick(Point at) {
    click(at);
    // The first click is complete in itself; the second press carries the double-click flag, the
    // last argument.
    panel->onDown(inPixels(at).x, inPixels(at).y, false, false, true);
    up();
}

void OpenEditor::commandClick(Point at) {
    panel->onDown(inPixels(at).x, inPixels(at).y, false, true, false);
    up();
}

void OpenEditor::rightClick(Point at) {
    panel->onRight(inPixels(at).x, inPixels(at).y);
}

void OpenEditor::drag(Point from, Point to, bool shift) {
    down(from, shift);
    move(to, shift);
    up();
}

void OpenEditor::wheel(Point at, float delta, bool shift) {
    panel->onWheel(inPixels(at).x, inPixels(at).y, delta, shift);
}

void OpenEditor::press(Button button) {
    // The hit test catches a button that is hidden or covered. A failure returns from press alone,
    // so the test goes on without the click.
    ASSERT_EQ(view().navigation.hitTest().buttonAt(centreOf(button)), button) << "the button is not on show";
    click(centreOf(button));
}

void OpenEditor::willPick(std::vector<std::wstring> titles) {
    // The titles are looked up only once the menu is open, as its entries are not known before.
    // The picked flag spends the choice on the first menu, so a later one does not get it again.
    window->whileModal = [shown = window, titles = std::move(titles), picked = false]() mutable {
        if (!std::exchange(picked, true)) shown->picks.push_back(entryOf(shown->menu, titles).id);
    };
}

void OpenEditor::enter(const std::wstring& text) {
    ASSERT_TRUE(window->typing) << "no text field is open";
    window->typing->text = text;
    panel->onTyped(true);
}

void OpenEditor::tick(int milliseconds) {
    // The clock jumps in one step and the timer fires once, however long the time: tick(100) is
    // one call, not three.
    fakes.now = platform::ticksAfter(milliseconds);
    panel->onTimer();
}

Gdiplus::Bitmap OpenEditor::frame() {
    Gdiplus::Bitmap picture(window->width, window->height);
    {
        // The inner scope ends the graphics object before the bitmap it draws on is returned.
        Gdiplus::Graphics graphics(picture);
        panel->onPaint(graphics, true);
    }
    return picture;
}

void OpenEditor::settle() {
    // One pixel is enough, because the painting matters here and not the picture.
    Gdiplus::Bitmap corner(1, 1);
    Gdiplus::Graphics graphics(corner);
    panel->onPaint(graphics, false);
    window->redraws = 0;
    window->redrawnAreas.clear();
}

// The home folder is the test program's own scratch folder.
NewUser::NewUser() {
    // Both checks come before anything is deleted: the documents folder must lie under the home
    // folder, and that under the temporary one. EditorRig has NewUser as its first base, so the
    // clearing is done before its editor opens.
    const std::filesystem::path home = std::getenv("HOME");
    if (!platform::documents().starts_with(home.string()) ||
        !home.string().starts_with(std::filesystem::temp_directory_path().string()))
        throw std::logic_error("refusing to clear a home folder that is not a scratch folder");
    std::filesystem::remove_all(home / ".config" / "veltrinox");
    std::filesystem::remove_all(std::filesystem::path(platform::documents()) / "Veltrinox");
    editor::preferences::forget();
    // The learn target is shared by the whole process, so one left armed by an earlier test would
    // carry over.
    controls::state().learnTarget = controls::kNoTarget;
}

} // namespace test
