// The browser page: narrowing the list, trying what is in it, and going back to the sound from before.
#pragma once

#include "editor/Navigation.h"
#include "editor/library/BrowserList.h"
#include "editor/library/CurrentPreset.h"
#include "editor/library/Favourites.h"
#include "platform/PanelWindow.h"

namespace editor {

class Browser {
public:
    Browser(Context base, Navigation& pages, CurrentPreset& preset)
        : context(base), navigation(pages), current(preset) {}

    const BrowserList& list() const { return listed; }

    /// Beside the presets folder.
    static std::string favFile();

    /// Starts a visit. The filter and the search text are as the last one left them.
    void open();
    /// If the page is shown, reads the library again.
    void followLibrary();
    /// If the page is shown, finds the row of a sound that was loaded from elsewhere.
    void followSound();
    /// Takes over what has been typed into the search field. True when the page must be drawn again.
    bool poll();

    /// Both are false when the point is outside the page.
    bool browserDown(Point at, bool doubleClick);
    bool browserRight(Point at);
    /// A turn of the wheel, which moves the list down by `rows` if the pointer is on it.
    void scroll(Point at, int rows);
    void searchKey(SearchKey key);

    void chooseCollection();
    void chooseSequences();
    void toggleFavouritesOnly();
    void showAll();

    /// Steps through the list, shown or not, as long as something narrows it. False when that is not so, or it is
    /// empty.
    bool stepFound(int direction);

private:
    /// What Esc goes back to.
    struct Visit {
        engine::Bytes keptSound;
        std::string keptPath;
        engine::Tags keptTags;
        SnapshotId undoStep = SnapshotId::None; ///< shared by the rows tried; None until one has loaded
    };

    bool shown() const { return navigation.page() == EditorPage::Browser; }
    void buildRows();
    void refilter();
    /// After a change of the filter: shows the top of the list, or as near to it as keeps the current row in view.
    void filterChanged();

    bool toggleTagAt(Point at);
    std::optional<int> placeAt(Point at) const;
    bool load(const BrowserList::Row& row);
    void tryRow(int place);
    void moveBy(int rows);
    void restore();

    void loadFavs();
    void toggleFav(const std::string& key);
    void tagMenu(const BrowserList::Row& row, Point at);
    void storeTags(const std::string& path, const engine::Tags& tags);

    Context context;
    Navigation& navigation;
    CurrentPreset& current;
    BrowserList listed;
    Favourites favourites{5000};
    Visit visit;
};

} // namespace editor
