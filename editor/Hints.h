// The line at the foot of the window, which explains whatever the pointer is on.
#pragma once

#include "editor/EditorView.h"

#include <string>

namespace editor {

/// A prompt, else a status message, else the hint of what is held, else of what is hovered.
std::wstring hintText(const EditorView& view);

/// The line holds a prompt or a status message, which show even with hints off, and brightly.
bool hintIsNews(const EditorView& view);
bool hintShown(const EditorView& view);

/// Changes when the line does; 0 while it is not shown.
std::uint32_t hintLook(const EditorView& view);

} // namespace editor
