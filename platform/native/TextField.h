#pragma once

#include "platform/native/View.h"

namespace platform::native {

/// A one-line field laid over a view. It opens with the keyboard focus and the caret behind its text.
class TextField {
public:
    enum class Command { Up, Down, PageUp, PageDown, Return, Escape, Tab, FocusLost };

    struct Look {
        Area area;
        int fontSize = 0; ///< In pixels.
        bool centred = false;
    };

    using Report = std::function<void(Command)>;

    /// The field does not act on the `reported` commands but hands them to `report`. It does so one pass of the event
    /// loop later, so that `report` may destroy it; reports still waiting are then dropped.
    TextField(const View& view, const Look& look, const std::string& utf8, std::vector<Command> reported,
              Report report);
    ~TextField();

    std::string text() const;
    void selectAll();
    /// Takes the focus back, leaving caret and selection as they are.
    void focus();

private:
    class Entry;
    std::shared_ptr<Entry> entry;
};

} // namespace platform::native
