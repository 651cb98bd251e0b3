#include "editor/paint/FramePainter.h"

namespace editor {

void FramePainter::paint(Gdiplus::Graphics& /*graphics*/, const EditorView& /*view*/) {}

} // namespace editor
