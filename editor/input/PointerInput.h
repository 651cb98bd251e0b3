// Finds what a press, a motion or a turn of the wheel is meant for, and hands it on. Points are in design units.
#pragma once

#include "editor/input/Commands.h"

namespace editor {

class PointerInput {
public:
    PointerInput(Context context, PointerState& pointer, Navigation& navigation, Gestures& gestures, Pages pages);

    void down(Point at, bool shift);
    /// False when the double click means nothing there, and counts as one more press.
    bool dbl(Point at);
    /// Opens a field on the control under the pointer.
    void typeValue(Point at);
    void move(Point at, bool shift);
    void up();
    void leave();
    void right(Point at);
    void wheel(Point at, float delta, bool shift);

private:
    bool grab(const HitTest& hit, Point at, bool shift);
    bool pressPage(const HitTest& hit, Point at);
    void pressControl(Item item, Point at);
    void typed(Param param, const std::wstring& text);
    void keepSearchFocus();

    void hover(Point at);
    void setHovered(Item item, bool eqHover);
    void paramMenu(Param param, Point at);

    Context context;
    PointerState& pointer;
    Navigation& navigation;
    Gestures& gestures;
    Pages pages;
    Commands commands;
};

} // namespace editor
