// Short confirmations, shown in place of the hints for a few seconds.
#pragma once

#include <string>

namespace editor {

class Surface;

class StatusLine {
public:
    explicit StatusLine(Surface& surface);

    /// Replaces the last message and shows for six seconds.
    void say(const std::wstring& text);
    void clear() { status.clear(); }

    bool live() const;
    const std::wstring& text() const { return status; }

    /// With hints off the line shows only messages and prompts. The choice is remembered.
    bool hints() const { return hintsOn; }
    void toggleHints();

private:
    Surface& surface;
    std::wstring status;
    int statusUntil = 0;
    bool hintsOn;
};

} // namespace editor
