#include "editor/PanelImpl.h"

#include "editor/Preferences.h"
#include "engine/sound/Instrument.h"
#include "engine/text/Text.h"
#include "platform/EventScope.h"

#include <filesystem>

namespace editor {
namespace {

Point inUnits(float x, float y) {
    const float scale = preferences::scale();
    return {x / scale, y / scale};
}

bool isPresetFile(const std::string& path) {
    return engine::lowerAscii(std::filesystem::path(path).extension().string()) == ".veltrinox";
}

} // namespace

PanelImpl::PanelImpl(void* parent, PanelHost& panelHost) : host(panelHost) {
    mirror.refresh(instrument);
    surface.open(parent, *this);
    // Without a window nothing polls, so the preset steps must stay with the plugin.
    instrument.editorOpen = surface.isOpen();
}

// The window goes first: with it closed nothing below polls, and a menu that is open gives up.
void PanelImpl::destroy() {
    entry.endTyping(false);
    surface.close();
    gestures.end(false);
    phrases.shutDown();
    morph.stopRecording(false);
    controller.endOwnTeach();
    instrument.effects.compressor.solo = engine::Compressor::kNoSolo;
    instrument.editorOpen = false;
    PanelWindow::afterEvents([this] { delete this; });
}

void PanelImpl::handle(const std::function<void()>& event) {
    const platform::EventScope running; // keeps this object alive should the event close it
    try {
        if (surface.isOpen()) event();
    } catch (const EditorClosed&) {
        // Closed inside a menu or dialog: the rest of the command has nobody left to work for.
        return;
    }
}

Area PanelImpl::paint(Gdiplus::Graphics& graphics, bool full) {
    if (!surface.beginFrame(full)) return {};
    painter.paint(graphics, readOnly);
    poll.signatures.record(readOnly);
    return surface.endFrame();
}

void PanelImpl::onPaint(Gdiplus::Graphics& graphics, bool full) {
    handle([&] { paint(graphics, full); });
}

void PanelImpl::onTimer() {
    handle([&] {
        phrases.tick();
        surface.show();
        morph.tick();
    });
}

void PanelImpl::onDown(float x, float y, bool shift, bool command, bool doubleClick) {
    handle([&] {
        // A menu that opened during a drag may have swallowed its release.
        gestures.end(false);
        const Point at = inUnits(x, y);
        pointer.doubleClick = doubleClick;
        if (command) return input.typeValue(at);
        entry.endTyping(false);
        if (!doubleClick || !input.dbl(at)) input.down(at, shift);
    });
}

void PanelImpl::onMove(float x, float y, bool shift) {
    handle([&] { input.move(inUnits(x, y), shift); });
}

void PanelImpl::onUp() {
    handle([&] { input.up(); });
}

void PanelImpl::onLeave() {
    handle([&] { input.leave(); });
}

void PanelImpl::onRight(float x, float y) {
    handle([&] { input.right(inUnits(x, y)); });
}

void PanelImpl::onWheel(float x, float y, float delta, bool shift) {
    handle([&] { input.wheel(inUnits(x, y), delta, shift); });
}

void PanelImpl::onDrop(const std::string& path) {
    handle([&] {
        if (isPresetFile(path)) {
            presets.sharing.addFrom(path);
        } else if (isWavePage(navigation.page())) {
            waveMenus.loadWave(path, waves.oscillator());
        } else {
            navigation.go(EditorPage::Morph);
            morph.loadFile(path);
        }
    });
}

void PanelImpl::onTyped(bool accepted) {
    handle([&] { entry.endTyping(accepted); });
}

void PanelImpl::onSearchKey(SearchKey key) {
    handle([&] {
        if (navigation.showing().phrases())
            phrases.chopKey(key);
        else if (navigation.page() == EditorPage::Browser)
            presets.browser.searchKey(key);
    });
}

} // namespace editor

Panel* Panel::create(void* parent, PanelHost& host) {
    return new editor::PanelImpl(parent, host);
}

float Panel::scale() {
    return editor::preferences::scale();
}

int Panel::width() {
    return editor::viewArea(false).w;
}

int Panel::height(bool standalone) {
    return editor::viewArea(editor::preferences::keysShown(standalone)).h;
}
