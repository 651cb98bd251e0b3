/*
 * Connects a native view to the panel's receiver. What the view reports becomes a `PanelEvents`
 * call made inside an `EventScope`, while the panel's own requests go to the view or to one of two
 * text fields placed on it. Closing empties the view, and the methods that need it check for that
 * first. Menus, file panels and alerts also take a stop token, through which closing reaches a
 * call still running.
 */
#include "platform/MacPanel.h"

#include "platform/EventScope.h"
#include "platform/Gdiplus.h"
#include "platform/Services.h"
#include "platform/WideText.h"
#include "platform/native/Dialogs.h"
#include "platform/native/Menu.h"

#include <algorithm>
#include <filesystem>

using Gdiplus::nsText;
using platform::EventScope;
using platform::native::TextField;
using Command = TextField::Command;

namespace {

constexpr int kTicksPerSecond = 30;
constexpr float kNotchesPerPoint = 0.08F;
constexpr float kMostNotches = 3;

/// The folder of the file last chosen in a file panel, by any window of the process. User-interface thread only.
std::string gLastFolder;

/// Where an open panel starts: the folder last used, else the user's Veltrinox folder, else Documents.
std::string startingFolder() {
    const std::string product = (std::filesystem::path(platform::documents()) / "Veltrinox").string();
    // An empty `gLastFolder` is passed over, and because an error code is given, a folder that has
    // since vanished counts as no directory instead of throwing.
    for (const std::string& folder : {gLastFolder, product})
        if (std::error_code failed; !folder.empty() && std::filesystem::is_directory(folder, failed)) return folder;
    return platform::documents();
}

/// Passes a panel's answer on. Runs after the panel has closed, when the window may be gone.
std::string used(std::string path) {
    // An empty answer leaves the remembered folder as it was.
    if (!path.empty()) gLastFolder = std::filesystem::path(path).parent_path().string();
    return path;
}

TextField::Look fieldLook(Area area, bool centred) {
    // The text keeps its proportion to the field: a height of 22 gives size 12, and 33 gives 18.
    return {.area = area, .fontSize = area.h * 12 / 22, .centred = centred};
}

std::optional<SearchKey> searchKeyOf(Command command) {
    switch (command) {
    case Command::Up: return SearchKey::Up;
    case Command::Down: return SearchKey::Down;
    case Command::Return: return SearchKey::Return;
    case Command::Escape: return SearchKey::Escape;
    case Command::PageUp: return SearchKey::PageUp;
    case Command::PageDown: return SearchKey::PageDown;
    // The search field is not set up to report these two; an empty result would make its callback
    // ignore them.
    case Command::Tab:
    case Command::FocusLost: return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

MacPanel::MacPanel(void* parent, int w, int h, PanelEvents& receiver) : events(receiver) {
    // `emplace` constructs the view inside library code, which has no access to the private
    // `Delegate` base, so the conversion is made here.
    view.emplace(parent, w, h, kTicksPerSecond, static_cast<Delegate&>(*this));
}

MacPanel::~MacPanel() {
    close();
}

// The stop request comes first, so that a running modal call learns of it before the view goes,
// and the fields go before the view they were built on. A second call finds nothing left to do, so
// the destructor can follow an explicit close.
void MacPanel::close() {
    closing.request_stop();
    field.reset();
    search.reset();
    view.reset();
}

void* MacPanel::native() const {
    return view ? view->handle() : nullptr;
}

void MacPanel::redraw() {
    if (view) view->redraw();
}

void MacPanel::cursor(Cursor kind) {
    // Only a repeated arrow is skipped. `left` puts the arrow on the view without changing
    // `shape`, so skipping other repeats would leave the arrow showing when the pointer returns to
    // the same spot.
    if (!view || (kind == Cursor::Arrow && shape == Cursor::Arrow)) return;
    shape = kind;
    view->setCursor(kind);
}

void MacPanel::resize(int w, int h) {
    if (view) view->resize(w, h);
    redraw();
}

// The window may be gone when a modal call returns, so nothing after one of them touches it.

int MacPanel::popup(const std::vector<MenuItem>& items, int x, int y) {
    // The token shares ownership of the stop state, so it stays valid even when the panel and its
    // `stop_source` are destroyed during the call. After closing the answer is 0, as for a
    // dismissed menu.
    return view ? runMenu(*view, closing.get_token(), items, x, y) : 0;
}

std::string MacPanel::askOpen(const std::vector<std::string>& types) {
    return view ? used(runOpenPanel(*view, closing.get_token(), startingFolder(), types)) : std::string();
}

std::string MacPanel::askSave(const std::string& folder, const std::string& name, const std::string& ext) {
    // The caller picks where this panel starts, but the folder chosen here is still where the next
    // open panel begins.
    return view ? used(runSavePanel(*view, closing.get_token(), folder, name, ext)) : std::string();
}

void MacPanel::message(const wchar_t* text) {
    if (view) runAlert(*view, closing.get_token(), "Veltrinox", nsText(text));
}

void MacPanel::typeStart(const std::wstring& text, int x, int y, int w, int h) {
    if (!view) return;
    // `emplace` also replaces a field that is still open.
    field.emplace(*view, fieldLook({x, y, w, h}, true), nsText(text),
                  std::vector{Command::Return, Command::Escape, Command::Tab, Command::FocusLost},
                  [this](Command command) {
                      const EventScope scope;
                      // Return reports true; Escape, Tab and a lost focus report false.
                      events.onTyped(command == Command::Return);
                  });
    field->selectAll();
}

std::wstring MacPanel::typeEnd() {
    // The text has to be read before the reset destroys the field.
    const std::string text = field ? field->text() : std::string();
    field.reset();
    return platform::wideText(text);
}

void MacPanel::searchStart(const std::wstring& text, int x, int y, int w, int h) {
    if (!view) return;
    search.emplace(
        *view, fieldLook({x, y, w, h}, false), nsText(text),
        std::vector{Command::Up, Command::Down, Command::Return, Command::Escape, Command::PageUp, Command::PageDown},
        [this](Command command) {
            const EventScope scope;
            if (const auto key = searchKeyOf(command)) events.onSearchKey(*key);
        });
    // A search kept from before shows selected, so that typing starts a new one and an arrow key goes on with it.
    search->selectAll();
}

std::wstring MacPanel::searchText() const {
    return search ? platform::wideText(search->text()) : std::wstring();
}

void MacPanel::searchFocus() {
    if (search) search->focus();
}

void MacPanel::searchEnd() {
    search.reset();
}

void MacPanel::painting(platform::native::Canvas& canvas) {
    const EventScope scope;
    Gdiplus::Graphics graphics(canvas);
    // Declared after `graphics`, so the transform and clip are put back before that object ends,
    // whatever the receiver did to them.
    const Gdiplus::Graphics::SavedState saved(graphics);
    events.onPaint(graphics, true);
}

void MacPanel::ticked() {
    const EventScope scope;
    events.onTimer();
}

void MacPanel::pressed(Pointer at, int clicks) {
    const EventScope scope;
    // Only a count of exactly 2 is a double click; a third click in a row arrives as a plain
    // press.
    events.onDown(at.x, at.y, at.shift, at.command, clicks == 2);
}

void MacPanel::rightPressed(Pointer at) {
    const EventScope scope;
    events.onRight(at.x, at.y);
}

void MacPanel::moved(Pointer at) {
    const EventScope scope;
    events.onMove(at.x, at.y, at.shift);
}

void MacPanel::released() {
    const EventScope scope;
    events.onUp();
}

void MacPanel::left() {
    const EventScope scope;
    events.onLeave();
    // Checked after `onLeave`, since a receiver that closes the panel there empties `view`.
    if (view) view->setCursor(Cursor::Arrow);
}

void MacPanel::scrolled(Pointer at, float amount, bool precise) {
    // Precise amounts are scaled to notches, others are taken as notches already. A precise 25
    // gives 2, while 100 would give 8 and is held to 3.
    const float notches = std::clamp(precise ? amount * kNotchesPerPoint : amount, -kMostNotches, kMostNotches);
    if (notches == 0) return;
    const EventScope scope;
    events.onWheel(at.x, at.y, notches, at.shift);
}

void MacPanel::dropped(const std::string& path) {
    const EventScope scope;
    events.onDrop(path);
}
