// A new user's first steps with presets, in a real window with a real pointer, keyboard and clipboard.
#include "editor/Preferences.h"
#include "platform/Services.h"
#include "tests/editor/library/LibraryRig.h"
#include "tests/support/Screen.h"

namespace test {
namespace {

/// The real system, but for a file manager that only takes notes.
struct NoFileManager : platform::System {
    // The object takes the platform's place for as long as it lives, and has to step back before
    // it is gone.
    NoFileManager() { substitute(this); }
    ~NoFileManager() override { substitute(nullptr); }
    void revealFile(const std::string& path) override { revealed = path; }

    std::string revealed;
};

struct FirstSteps : testing::Test {
    FirstSteps() { startAfresh(); }
    // The panel goes first, while the host and the parent window it was given still exist; as
    // members they are freed after this body.
    ~FirstSteps() override { panel->destroy(); }

    /// Another user: no files, a new sound and a new window.
    void startAfresh() {
        if (panel) panel->destroy();
        // The folder above the presets is removed, so the favourites go too.
        fs::remove_all(fs::path(editor::presetFolder()).parent_path());
        editor::preferences::forget();
        host = std::make_unique<TestHost>();
        parent = std::make_unique<ParentWindow>();
        panel = new editor::PanelImpl(parent->view(), *host);
        parent->show();
    }

    void click(editor::Point at) { screen.click(int(at.x), int(at.y)); }
    void press(Button button) { click(panel->view().navigation.box(button).centre()); }
    void enter(const std::string& text) {
        screen.type(text);
        screen.key("Return");
    }
    bool plays(const std::string& name) {
        // Input goes through a real window and takes effect later, so the name is awaited; false
        // means it did not come in time.
        return screen.waitUntil([&] { return host->sound->name() == name; });
    }
    bool asks(editor::Prompt prompt) {
        return screen.waitUntil([&] { return panel->view().entry.prompt() == prompt; });
    }
    const editor::BrowserList& list() const { return panel->view().presets.browser.list(); }
    editor::ParamValues values() const { return editor::valuesOf(*host->sound); }

    Screen& screen = Screen::shared();
    // Declared before the host and the window, so it outlives them.
    NoFileManager system;
    std::unique_ptr<TestHost> host;
    std::unique_ptr<ParentWindow> parent;
    // Null tells the first startAfresh that there is no panel to destroy yet.
    editor::PanelImpl* panel = nullptr;
};

TEST_F(FirstSteps, FromASearchToAPackInSomeoneElsesLibrary) {
    const std::string factory = factoryName(firstFactoryRow());

    // Search, try, think better of it, try again and star.
    press(Button::PresetName);
    screen.type(factory);
    // Reading the list before the filter has taken the text could give the wrong first row.
    ASSERT_TRUE(screen.waitUntil([&] { return list().filter.search == factory; }));
    const std::string found = list().at(0).name;
    screen.key("Down");
    ASSERT_TRUE(plays(found));
    screen.key("Escape");
    ASSERT_TRUE(plays("Init"));
    press(Button::PresetName);
    click(editor::kPresetList.line(0).centre());
    ASSERT_TRUE(plays(found));
    click(starOnLine(0));
    EXPECT_EQ(textOf(favouritesFile()), "Factory/" + found + "\n");
    const editor::ParamValues liked = values();

    // Keep it in a category of one's own.
    screen.pickFromMenu({"New category..."});
    press(Button::Save);
    enter("Late sets");
    // The name typed next must not land in the prompt for the category, so the test waits for the
    // second prompt.
    ASSERT_TRUE(asks(editor::Prompt::PresetName));
    enter("Cellar");
    ASSERT_TRUE(plays("Cellar"));
    EXPECT_THAT(libraryFiles(), ElementsAre("Late sets/Cellar.veltrinox"));

    // Through the clipboard and back.
    press(Button::CopyText);
    // Init comes between copying and pasting, so that the paste has something to change.
    screen.pickFromMenu({"Init"});
    press(Button::QuickMenu);
    ASSERT_TRUE(plays("Init"));
    press(Button::PasteText);
    ASSERT_TRUE(plays("Cellar"));
    // The text form may shift a value by up to 0.001; the pack further down has to bring the
    // values back exactly.
    for (const Param param : engine::kAllParams) EXPECT_NEAR(values()[param], liked[param], 1e-3);

    // The pack goes to a folder apart from the library, which startAfresh removes, so it is still
    // there for the second user.
    const ScratchFolder post;
    screen.pickFromMenu({"Late sets"});
    screen.answerPanel("Save", post / "Late sets.veltrinox");
    press(Button::ShareCategory);
    ASSERT_EQ(system.revealed, post / "Late sets.veltrinox");

    startAfresh();
    press(Button::PresetName);
    screen.answerPanel("Open", system.revealed);
    press(Button::AddFromFile);
    ASSERT_TRUE(plays("Cellar"));
    EXPECT_EQ(values(), liked);
    // The category travels with the pack, so the new library gets the same folder.
    EXPECT_THAT(libraryFiles(), ElementsAre("Late sets/Cellar.veltrinox"));
    EXPECT_TRUE(host->inStep());
}

} // namespace
} // namespace test
