// Painting is immediate: every frame is drawn afresh from the editor's state, back to front, in design units.
//
// Easel puts the drawing interface into the editor's terms, Widgets are the pictures that need no state, Painter adds
// the state, and Chrome and Pages are plain functions of a Painter.
#pragma once

#include "editor/EditorView.h"
#include "editor/paint/ImprintPicture.h"
#include "editor/paint/PhrasePicture.h"

namespace editor {

namespace painting {
class Painter;
}

/// Draws the editor. It changes nothing but its own caches.
class FramePainter {
public:
    /// One frame at the current scale. A partial frame touches no pixel outside the surface's dirty boxes.
    void paint(Gdiplus::Graphics& graphics, const EditorView& view);

private:
    void page(painting::Painter& p);

    std::optional<Gdiplus::FontFamily> fontFamily;
    painting::ImprintPicture imprintPicture;
    painting::PhrasePicture phrasePicture;
};

} // namespace editor
