// What every page is painted with: the easel, the editor's state, and the widgets that show that state.
#pragma once

#include "editor/EditorView.h"
#include "editor/Navigation.h"
#include "editor/paint/Widgets.h"

namespace editor::painting {

struct ButtonLook {
    bool lit = false;
    bool enabled = true;
};

struct Labelled {
    Button button;
    const wchar_t* label;
};

/// The name that a table gives an option or a number.
template <class Names, class Option> constexpr const auto& nameIn(const Names& names, Option option) {
    return names[static_cast<std::size_t>(option)];
}

class Painter : public Easel {
public:
    Painter(Gdiplus::Graphics& target, const Gdiplus::FontFamily& fontFamily, const EditorView& editorView);

    const Box& box(Button id) const { return layout.buttons[id]; }
    bool hovers(Item item) const { return view.pointer.hovered == item; }
    /// Whether the pointer is on, or holds, a control of this type for this parameter.
    bool touches(Type type, Param param) const;

    void button(Button id, std::wstring_view label, ButtonLook look = {});
    void buttons(std::span<const Labelled> row);
    /// A button that reads "On" or "Off".
    void power(Button id, bool on);
    /// A button that opens a list and shows what was chosen from it.
    void drop(Button id, std::wstring_view chosen);
    void drop(Button id, std::string_view utf8);

    /// The controls laid out for a page, or with EditorPage::Every those of the bottom strip.
    void controls(EditorPage page);

    /// The plate that a page lies on, with its Done button if it covers a main page, and its controls.
    void overlay();

    const EditorView& view;
    const Layout& layout;
    const Mirror& mirror;
};

} // namespace editor::painting
