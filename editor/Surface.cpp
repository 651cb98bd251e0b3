/*
 * Converts design units to pixels, sizes the window and gathers what the next frame must draw.
 * Dirt is either the whole view or a list of boxes: hurt() and repaint() add to it, show() passes
 * it to the window, and the frame between beginFrame() and endFrame() draws and clears it. Both
 * show() and beginFrame() run the change poll first, because the poll is what marks boxes.
 */
#include "editor/Surface.h"

#include "editor/Panel.h"
#include "editor/Preferences.h"
#include "platform/WideText.h"

#include <cmath>
#include <numeric>

namespace editor {
namespace {

// Outlines and captions reach a little beyond their boxes.
constexpr float kHurtMargin = 3;
constexpr float kDrawMargin = 4;

} // namespace

int px(float units) {
    return static_cast<int>(std::lround(units * preferences::scale()));
}

Area px(const Box& box) {
    return {px(box.x), px(box.y), px(box.w), px(box.h)};
}

Area viewArea(bool keyboardShown) {
    return px({0, 0, kDesignWidth, keyboardShown ? kDesignHeightWithKeys : kDesignHeight});
}

// The poll is only stored here. PanelImpl constructs the object behind it after this surface, so
// it must not be called before open().
Surface::Surface(PanelHost& panelHost, std::function<bool()> poll)
    : host(panelHost), changed(std::move(poll)), keysShown(preferences::keysShown(panelHost.standalone())) {}

void Surface::open(void* parent, PanelEvents& events) {
    sizedScale = preferences::scale();
    const Area view = viewArea(keysShown);
    panelWindow = PanelWindow::open(parent, view.w, view.h, events);
}

void Surface::close() {
    // Set before the window closes, so events that arrive meanwhile find isOpen() false and are
    // dropped by PanelImpl::handle().
    closed = true;
    if (panelWindow) panelWindow->close();
}

bool Surface::sizeIsStale() const {
    return sizedScale != preferences::scale() || keysShown != preferences::keysShown(host.standalone());
}

void Surface::fitWindow() {
    // Compared before sizedScale is overwritten. Only a new scale moves the search field, which is
    // then reopened with its text at the new pixels.
    const bool rescaled = sizedScale != preferences::scale();
    sizedScale = preferences::scale();
    keysShown = preferences::keysShown(host.standalone());
    const Area view = viewArea(keysShown);
    panelWindow->resize(view.w, view.h);
    if (rescaled && searchBox) searchStart(searchText(), *searchBox);
    host.resized(view.w, view.h);
}

void Surface::resize(int percent) {
    preferences::setScalePercent(percent);
    fitWindow();
}

// Rounds outwards so that no partly touched pixel is missed: at scale 1.25, x 10 and width 5 span
// 12.5 to 18.75, giving left 12 and width 7.
Area Surface::device(const Box& box) const {
    const float scale = preferences::scale();
    const Area view = viewArea(keysShown);
    const int left = std::max(0, static_cast<int>(std::floor(box.x * scale)));
    const int top = std::max(0, static_cast<int>(std::floor(box.y * scale)));
    const int right = std::min(static_cast<int>(std::ceil(box.right() * scale)), view.w);
    const int bottom = std::min(static_cast<int>(std::ceil(box.bottom() * scale)), view.h);
    return {left, top, right - left, bottom - top};
}

void Surface::repaint() {
    whole = true;
    dirtyBoxes.clear();
    if (isOpen()) panelWindow->redraw();
}

void Surface::hurt(const Box& box) {
    // A window that is out of sight is polled but never painted; its meters must not pile up boxes for ever.
    const Box marked = box.grown(kHurtMargin);
    if (!whole && std::ranges::find(dirtyBoxes, marked) == dirtyBoxes.end()) dirtyBoxes.push_back(marked);
}

void Surface::show() {
    if (!isOpen()) return;
    // repaint() empties the list, so the loop below runs only for a partial change.
    if (changed()) repaint();
    for (const Box& box : dirtyBoxes) panelWindow->redrawArea(device(box));
}

bool Surface::needs(const Box& box) const {
    const Box reach = box.grown(kDrawMargin);
    return whole || std::ranges::any_of(dirtyBoxes, [&](const Box& marked) { return marked.overlaps(reach); });
}

bool Surface::beginFrame(bool full) {
    drawing = true;
    // The poll comes first in the condition, so it runs for a full frame too.
    if (changed() || full) {
        whole = true;
        dirtyBoxes.clear();
    }
    drawing = whole || !dirtyBoxes.empty();
    return drawing;
}

Area Surface::endFrame() {
    // front() needs a box in the list; beginFrame() answering true guarantees one unless the whole
    // view is drawn.
    const Area drawn = whole ? viewArea(keysShown)
                             : device(std::accumulate(dirtyBoxes.begin(), dirtyBoxes.end(), dirtyBoxes.front(),
                                                      std::mem_fn(&Box::united)));
    whole = drawing = false;
    dirtyBoxes.clear();
    return drawn;
}

void Surface::searchStart(const std::string& text, const Box& box) {
    if (!isOpen()) return;
    const Area field = px(box);
    panelWindow->searchStart(platform::wideText(text), field.x, field.y, field.w, field.h);
    searchBox = box;
}

std::string Surface::searchText() const {
    return isOpen() ? platform::utf8(panelWindow->searchText()) : std::string{};
}

void Surface::searchEnd() {
    searchBox.reset();
    if (isOpen()) panelWindow->searchEnd();
}

} // namespace editor
