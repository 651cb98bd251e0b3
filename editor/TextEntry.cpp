/*
 * Runs one text field at a time and hands its text to a receiver, whose presence means the field
 * is open.
 */
#include "editor/TextEntry.h"

#include "editor/Surface.h"

#include <utility>

namespace editor {

void TextEntry::type(const std::wstring& text, const Box& field, Receiver textReceiver) {
    endTyping(false);
    receiver = std::move(textReceiver);
    const Area area = px(field);
    surface.window().typeStart(text, area.x, area.y, area.w, area.h);
}

void TextEntry::ask(Prompt prompt, const std::wstring& text, const Box& over, Receiver textReceiver,
                    std::string intoCategory) {
    // type() ends any earlier entry and resets asking, so the prompt is set only afterwards.
    type(text, over.grown(-4, -2), std::move(textReceiver));
    asking = prompt;
    category = std::move(intoCategory);
    surface.repaint();
}

void TextEntry::endTyping(bool accepted) {
    if (!receiver) return;
    // Taken out before anything else, so a nested call returns at once and the receiver may open a
    // new field.
    const Receiver receive = std::exchange(receiver, nullptr);
    const std::wstring text = surface.window().typeEnd();
    if (std::exchange(asking, Prompt::None) != Prompt::None) surface.repaint();
    if (accepted) receive(text);
}

} // namespace editor
