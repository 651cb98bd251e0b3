/*
 * Keeps one message with the tick at which it expires, and the remembered choice of hints on or
 * off.
 */
#include "editor/StatusLine.h"

#include "editor/Surface.h"
#include "platform/Services.h"

namespace editor {
namespace {

constexpr int kStatusMilliseconds = 6000;
constexpr const char* kHintsSetting = "Hints";

} // namespace

StatusLine::StatusLine(Surface& shownOn) : surface(shownOn), hintsOn(platform::setting(kHintsSetting, 1) != 0) {}

void StatusLine::say(const std::wstring& text) {
    status = text;
    statusUntil = platform::ticksAfter(kStatusMilliseconds);
    surface.repaint();
}

bool StatusLine::live() const {
    // The ticks since the deadline are negative until it passes. clear() empties the text, which
    // ends a message before then.
    return !status.empty() && platform::ticksSince(statusUntil) < 0;
}

void StatusLine::toggleHints() {
    hintsOn = !hintsOn;
    platform::remember(kHintsSetting, hintsOn ? 1 : 0);
}

} // namespace editor
