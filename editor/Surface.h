// The editor's window: its size, the step from design units to pixels, and what must be drawn again.
#pragma once

#include "editor/layout/Box.h"
#include "platform/PanelWindow.h"

#include <optional>

class PanelHost;

namespace editor {

/// Design units in pixels at the current scale.
int px(float units);
Area px(const Box& box);

/// The whole view in pixels.
Area viewArea(bool keyboardShown);

class Surface {
public:
    /// `changed` is the change poll: true when everything must be drawn again, otherwise it has hurt what must.
    Surface(PanelHost& host, std::function<bool()> changed);

    void open(void* parent, PanelEvents& events);
    void close();
    /// False before open(), after close(), and when there is no display.
    bool isOpen() const { return panelWindow && !closed; }
    void* native() const { return panelWindow ? panelWindow->native() : nullptr; }
    /// Only while an event is being handled. Modal calls go through Dialogs.
    PanelWindow& window() const { return *panelWindow; }

    bool keyboardShown() const { return keysShown; }
    /// The scale or the keyboard choice has changed since the window was sized.
    bool sizeIsStale() const;
    /// Takes both from the preferences, resizes the window and tells the host.
    void fitWindow();
    /// Chooses a new scale for every editor.
    void resize(int percent);

    /// The pixels that a box touches, clipped to the view.
    Area device(const Box& box) const;

    /// Asks for a whole frame.
    void repaint();
    /// Marks a box for the next frame without asking for one.
    void hurt(const Box& box);
    /// Polls, then asks for a frame if anything changed.
    void show();

    bool fullRepaint() const { return whole; }
    const std::vector<Box>& dirty() const { return dirtyBoxes; }
    /// The dirty test: whether the frame being drawn must draw what lies in this box.
    bool needs(const Box& box) const;

    /// Polls and settles what this frame covers; false when there is nothing to draw.
    bool beginFrame(bool full);
    /// The area that was drawn. Nothing is dirty afterwards.
    Area endFrame();
    bool inFrame() const { return drawing; }

    /// The Morph page's picture of the recording is kept between frames for as long as this number stays the same.
    unsigned imprintPictureSerial() const { return pictureSerial; }
    void dropImprintPicture() { ++pictureSerial; }

    /// The search field, which keeps its place when the scale changes. Its text is UTF-8.
    void searchStart(const std::string& text, const Box& box);
    std::string searchText() const;
    void searchEnd();

private:
    PanelHost& host;
    std::function<bool()> changed;
    std::unique_ptr<PanelWindow> panelWindow;
    bool closed = false;
    bool keysShown;
    float sizedScale = 0;
    bool whole = true;
    bool drawing = false;
    std::vector<Box> dirtyBoxes;
    unsigned pictureSerial = 0;
    std::optional<Box> searchBox;
};

} // namespace editor
