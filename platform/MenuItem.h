#pragma once

#include <string>
#include <vector>

/// One entry of a popup menu.
struct MenuItem {
    int id = 0; ///< What `PanelWindow::popup` answers for this entry. 0 also means "dismissed", so avoid it.
    std::wstring text{};
    bool checked = false;
    bool disabled = false;
    bool separator = false;           ///< A dividing line; the other fields are not shown.
    std::vector<MenuItem> children{}; ///< When not empty the entry opens a submenu and cannot itself be picked.

    bool operator==(const MenuItem&) const = default;
};
