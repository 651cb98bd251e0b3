/*
 * Shows menus, file panels and messages through the surface's window and hands back what was
 * chosen. Each call goes through modal(), and its result comes out in a local that the lambda
 * captures by reference.
 */
#include "editor/Dialogs.h"

#include "editor/Surface.h"
#include "platform/Services.h"

namespace editor {

void Dialogs::modal(const std::function<void()>& call) {
    call();
    // Tested after the call, so when this throws the result already written to the caller's local
    // is dropped.
    if (!surface.isOpen()) throw EditorClosed{};
}

int Dialogs::popup(const std::vector<MenuItem>& items, const Box& box) {
    return popupAt(items, {box.x, box.bottom()});
}

int Dialogs::popupAt(const std::vector<MenuItem>& items, Point at) {
    int id = 0;
    modal([&] { id = surface.window().popup(items, px(at.x), px(at.y)); });
    return id;
}

std::optional<int> Dialogs::menuAt(const Box& box, const std::vector<std::wstring>& texts, int current) {
    std::vector<MenuItem> items;
    for (const std::wstring& text : texts) {
        const auto index = static_cast<int>(items.size());
        // Ids start at 1 because 0 means dismissed: the first text gets id 1 and comes back as
        // index 0. A current of -1 checks nothing.
        items.push_back({index + 1, text, index == current});
    }
    const int id = popup(items, box);
    if (id <= 0) return {};
    return id - 1;
}

std::string Dialogs::askOpen(const std::vector<std::string>& types) {
    std::string path;
    modal([&] { path = surface.window().askOpen(types); });
    return path;
}

std::string Dialogs::askSave(const std::string& folder, const std::string& name, const std::string& extension) {
    std::string path;
    modal([&] { path = surface.window().askSave(folder, name, extension); });
    return path;
}

void Dialogs::message(const wchar_t* text) {
    modal([&] { surface.window().message(text); });
}

std::string Dialogs::clipboardText() {
    std::string text;
    modal([&] { text = platform::clipboardText(); });
    return text;
}

} // namespace editor
