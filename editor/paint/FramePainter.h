#pragma once

#include "editor/EditorView.h"

namespace Gdiplus {
class Graphics;
}

namespace editor {

/// Draws the editor. It changes nothing but its own caches.
class FramePainter {
public:
    /// One frame at the current scale. The view's surface tells what the frame must cover.
    void paint(Gdiplus::Graphics& graphics, const EditorView& view);
};

} // namespace editor
