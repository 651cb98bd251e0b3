// Menus, file panels and messages: every call that runs an event loop of its own.
//
// The host may close the editor inside such a loop, and may even destroy the plugin. So all of them pass one guard,
// which then throws EditorClosed; the event handler at the bottom of the stack catches it and returns. A command
// therefore never has to ask whether it may go on after a menu. It must only not keep a reference into the layout or
// a list across one, because the timer goes on polling meanwhile.
#pragma once

#include "editor/layout/Box.h"
#include "platform/MenuItem.h"

#include <functional>
#include <optional>

namespace editor {

class Surface;

struct EditorClosed {};

inline MenuItem menuSeparator() {
    return {.separator = true};
}

inline MenuItem submenu(std::wstring title, std::vector<MenuItem> entries) {
    return {.text = std::move(title), .children = std::move(entries)};
}

class Dialogs {
public:
    explicit Dialogs(Surface& shownOn) : surface(shownOn) {}

    /// A menu hanging from a box, or at the pointer. The picked id, or 0 when it was dismissed.
    int popup(const std::vector<MenuItem>& items, const Box& box);
    int popupAt(const std::vector<MenuItem>& items, Point at);

    /// A plain list with a check mark on `current`. The picked index.
    std::optional<int> menuAt(const Box& box, const std::vector<std::wstring>& texts, int current);

    /// Paths are UTF-8, and empty when the panel was cancelled.
    std::string askOpen(const std::vector<std::string>& types);
    std::string askSave(const std::string& folder, const std::string& name, const std::string& extension);
    void message(const wchar_t* text);
    /// Waiting for another program's clipboard runs a loop too.
    std::string clipboardText();

    /// The guard itself, for calls into the host that may show something.
    void modal(const std::function<void()>& call);

private:
    Surface& surface;
};

} // namespace editor
