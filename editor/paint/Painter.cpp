/*
 * Turns the editor's state into painted widgets: buttons, drop-down fields and the controls of a
 * page. It finds each box in the current layout and takes hover state from the pointer. overlay()
 * lays the plate first and then the controls, so pages call it before painting their own content.
 */
#include "editor/paint/Painter.h"

#include "editor/paint/Controls.h"
#include "platform/WideText.h"

namespace editor::painting {

// view, layout and mirror are references, so what they refer to must outlive the Painter.
Painter::Painter(Gdiplus::Graphics& target, const Gdiplus::FontFamily& fontFamily, const EditorView& editorView)
    : Easel(target, chosenSkin(), fontFamily, editorView.surface), view(editorView),
      layout(editorView.navigation.layout()), mirror(editorView.mirror) {}

bool Painter::touches(Type type, Param param) const {
    const auto matches = [&](Item item) {
        const Ctl* ctl = layout.control(item);
        return ctl != nullptr && ctl->type == type && ctl->param == param;
    };
    return matches(view.pointer.pressed) || matches(view.pointer.hovered);
}

void Painter::button(Button id, std::wstring_view label, ButtonLook look) {
    if (!needs(box(id))) return;
    face(*this, box(id), look.lit, look.enabled && hovers(Item::button(id)));
    // Lit comes before enabled, so a button that is lit but disabled still has the lit ink and
    // weight; it just doesn't react to the pointer.
    text(label, box(id), {14, look.lit ? cOnAccent : look.enabled ? cText : cTextOff, Align::Centre, look.lit});
}

void Painter::buttons(std::span<const Labelled> row) {
    for (const auto& [id, label] : row) button(id, label);
}

void Painter::power(Button id, bool on) {
    button(id, on ? L"On" : L"Off", {.lit = on});
}

void Painter::drop(Button id, std::wstring_view chosen) {
    const Box& b = box(id);
    button(id, L"");
    // The name is drawn over an unlabelled button, and is 26 narrower than it to keep clear of the
    // arrow.
    name(std::wstring(chosen), {b.x + 10, b.y, b.w - 26, b.h}, {fittedSize(chosen, b.w - 28, 10, 14), cText});
    arrow(*this, {b.right() - 12.5f, b.centre().y}, 9, 6);
}

void Painter::drop(Button id, std::string_view utf8) {
    drop(id, platform::wideText(utf8));
}

void Painter::controls(EditorPage page) {
    // The index in layout.ctls is also the control's identity as an Item, so the loop counts
    // through all controls and not just those of the page.
    for (std::size_t index = 0; index < layout.ctls.size(); ++index) {
        const Ctl& ctl = layout.ctls[index];
        if (ctl.page == page) control(*this, ctl, view.pointer.isOn(Item::control(static_cast<int>(index))));
    }
}

void Painter::overlay() {
    GraphicsPath path;
    plate(path, Layout::plate, 22);
    fill(path, cVeil);
    outline(path, cEdge, 1.6f);

    const EditorPage page = view.navigation.page();
    if (!isMainPage(page)) button(Button::Done, L"Done");
    controls(page);
}

} // namespace editor::painting
