// An editor with no display, under a host that writes down what it is told. Points are in design units.
#pragma once

#include "editor/PanelImpl.h"
#include "engine/sound/Instrument.h"
#include "tests/support/FakeSystem.h"

#include <gtest/gtest.h>

#include <map>

namespace Gdiplus {
class Bitmap;
}

namespace test {

using editor::Button;
using editor::EditorPage;
using engine::Param;

enum class HostKind { Plugin, Standalone };

/// Fails the test when the editor edits outside a gesture, ends one it never began, or calls after it was closed.
class TestHost final : public PanelHost {
public:
    explicit TestHost(HostKind kind = HostKind::Plugin);

    engine::Instrument& instrument() override { return *sound; }
    void beginEdit(int param) override;
    void edit(int param, float value) override;
    void endEdit(int param) override;
    void stateChanged() override;
    void setMulticore(bool on) override { sound->setMulticore(on); }
    void resized(int width, int height) override { size = {0, 0, width, height}; }
    bool insideFL() const override { return kind == HostKind::Plugin; }
    bool paramMenu(int param, PanelWindow& window, int x, int y) override;
    bool standalone() const override { return kind == HostKind::Standalone; }
    void appMenu(std::vector<MenuItem>& items) override { items.push_back({kFirstAppMenuId, L"Audio devices..."}); }
    void appPick(int id) override { appPicks.push_back(id); }
    double tempo() const override { return bpm; }
    void setTempo(double newBpm) override { bpm = newBpm; }
    void playNote(int note, float velocity) override;
    bool toPianoRoll(const std::vector<engine::ChopEvent>& notes) override;

    /// Every gesture has ended, and the last value heard of each parameter is the sound's.
    testing::AssertionResult inStep() const;
    /// Moves a parameter, in its own unit, as automation does.
    void automate(Param param, float real);

    HostKind kind;
    std::unique_ptr<engine::Instrument> sound = std::make_unique<engine::Instrument>();
    bool editorGone = false;
    bool offersParamMenu = false;
    bool takesPianoRoll = true;
    double bpm = 120;

    std::vector<Param> edited; ///< one for every value
    std::vector<Param> ended;  ///< one for every gesture's end
    int stateChanges = 0;
    Area size;
    std::map<int, float> sounding; ///< velocities by note
    std::vector<int> played;
    std::vector<int> appPicks;
    std::optional<Param> menuParam;
    std::vector<engine::ChopEvent> pianoRoll;

private:
    engine::ParamArray<int> openGestures{};
    editor::ParamValues heard;
};

/// The entry that a chain of titles leads to. Fails the test, and answers an empty entry, when there is none.
MenuItem entryOf(const std::vector<MenuItem>& menu, const std::vector<std::wstring>& titles);

/// One editor and its host. Make one beside an EditorRig for a second instance in the same process.
class OpenEditor {
public:
    explicit OpenEditor(FakeSystem& system, HostKind kind = HostKind::Plugin);
    ~OpenEditor();
    OpenEditor(const OpenEditor&) = delete;
    OpenEditor& operator=(const OpenEditor&) = delete;

    /// Closes the editor if it is open, and opens a new one on the same sound.
    void reopen();
    void close();

    const editor::EditorView& view() const { return panel->view(); }
    EditorPage page() const { return view().navigation.page(); }
    std::size_t undoDepth() const { return view().edits.undoDepth(); }
    std::wstring hint() const;
    editor::Point centreOf(Button button) const { return view().navigation.box(button).centre(); }
    /// The first control of a parameter on the page shown. Throws when there is none.
    editor::Ctl controlOf(Param param) const;
    editor::Point centreOf(Param param) const { return controlOf(param).box.centre(); }

    void down(editor::Point at, bool shift = false);
    void move(editor::Point to, bool shift = false);
    void up();
    void click(editor::Point at);
    void doubleClick(editor::Point at);
    void commandClick(editor::Point at);
    void rightClick(editor::Point at);
    void drag(editor::Point from, editor::Point to, bool shift = false);
    void wheel(editor::Point at, float delta, bool shift = false);
    /// Clicks the button's centre. Fails the test when it is not on show.
    void press(Button button);
    /// Says what to pick from the next menu, by the titles that lead to it.
    void willPick(std::vector<std::wstring> titles);
    /// Types into the open text field and presses Return.
    void enter(const std::wstring& text);

    /// Lets time pass, with one tick of the timer at its end.
    void tick(int milliseconds = 33);
    /// Paints a whole frame.
    Gdiplus::Bitmap frame();
    /// Paints what is due, and forgets the window's redraw requests so far.
    void settle();

    TestHost host;
    engine::Instrument& sound = *host.sound;
    editor::PanelImpl* panel = nullptr; ///< null while closed, like the window
    FakeWindow* window = nullptr;

private:
    FakeSystem& fakes;
};

/// A user with no settings and no files, and a fake display.
struct NewUser {
    NewUser();

    FakeSystem system;
};

struct EditorRig : NewUser, OpenEditor {
    explicit EditorRig(HostKind kind = HostKind::Plugin) : OpenEditor(system, kind) {}
};

struct EditorTest : testing::Test, EditorRig {
    using EditorRig::EditorRig;
};

} // namespace test
