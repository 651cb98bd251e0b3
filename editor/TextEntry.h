// The one-line text field in which values, names and the tempo are typed.
#pragma once

#include "editor/layout/Box.h"

#include <cstdint>
#include <functional>
#include <string>

namespace editor {

class Surface;

/// What is being asked for; the hint line explains it. A parameter's value needs no prompt.
enum class Prompt : std::uint8_t { None, PresetName, CategoryName, Tempo };

class TextEntry {
public:
    /// Gets the text when Return is pressed. The field is gone by then, so it may open the next.
    using Receiver = std::function<void(const std::wstring&)>;

    explicit TextEntry(Surface& shownOn) : surface(shownOn) {}

    /// Opens the field with `text` selected, cancelling any that is open.
    void type(const std::wstring& text, const Box& field, Receiver receiver);
    /// The same just inside a button or display, with a prompt. `category` (UTF-8) is where a named preset will go.
    void ask(Prompt prompt, const std::wstring& text, const Box& over, Receiver receiver, std::string category = {});

    void endTyping(bool accepted);

    bool isOpen() const { return receiver != nullptr; }
    Prompt prompt() const { return asking; }
    const std::string& promptCategory() const { return category; }

private:
    Surface& surface;
    Receiver receiver; ///< set while the field is open
    Prompt asking = Prompt::None;
    std::string category;
};

} // namespace editor
