// The editor: owns its pieces, lowest first, and routes the window's events to them. No piece knows this class.
#pragma once

#include "editor/input/PointerInput.h"
#include "editor/paint/FramePainter.h"
#include "editor/poll/ChangePoll.h"

namespace editor {

class PanelImpl final : public Panel, public PanelEvents {
public:
    PanelImpl(void* parent, PanelHost& host);

    void* window() const override { return surface.native(); }
    void destroy() override;

    void onPaint(Gdiplus::Graphics& graphics, bool full) override;
    void onTimer() override;
    void onDown(float x, float y, bool shift, bool command, bool doubleClick) override;
    void onMove(float x, float y, bool shift) override;
    void onUp() override;
    void onLeave() override;
    void onRight(float x, float y) override;
    void onWheel(float x, float y, float delta, bool shift) override;
    void onDrop(const std::string& path) override;
    void onTyped(bool accepted) override;
    void onSearchKey(SearchKey key) override;

    /// Draws a frame, or only what is dirty. Answers the pixels drawn; an empty area when nothing had to be.
    Area paint(Gdiplus::Graphics& graphics, bool full);

    const EditorView& view() const { return readOnly; }

private:
    void handle(const std::function<void()>& event);

    PanelHost& host;
    engine::Instrument& instrument{host.instrument()};
    Mirror mirror;
    PointerState pointer;

    // An edit polls and may change the layout, and both of those edit in turn. The two callbacks cut that cycle.
    Surface surface{host, [this] { return poll.changed(readOnly); }};
    Edits edits{host, instrument, surface, [this] { navigation.reorder(); }};
    StatusLine status{surface};
    Dialogs dialogs{surface};
    TextEntry entry{surface};
    Context context{host, instrument, surface, status, dialogs, entry, edits};

    GeneratorJobs generator{context};
    MorphSource morph{context};
    PhraseList phraseList{context};
    Navigation navigation{context, mirror, pointer, morph, phraseList};

    WaveEditor waves{context, navigation};
    WaveMenus waveMenus{context, waves};
    ControllerPage controller{context, navigation};
    PhrasePanel phrases{context, navigation, phraseList};
    PresetLibrary presets{context, navigation, generator};
    Pages pages{waves, waveMenus, controller, generator, morph, phrases, presets};

    Gestures gestures{.strip{context, pointer},
                      .effect{context, navigation},
                      .eq{context, mirror, navigation},
                      .control{context, mirror, pointer, morph},
                      .steps = StepStroke{context},
                      .wave{context, waves}};
    PointerInput input{context, pointer, navigation, gestures, pages};
    ChangePoll poll{context, mirror, navigation, gestures.strip, pages};

    EditorView readOnly{host,   instrument, surface,    status,   entry,       edits,
                        mirror, pointer,    navigation, gestures, poll.meters, poll.spectrum,
                        waves,  controller, generator,  morph,    phraseList,  presets};
    FramePainter painter;
};

} // namespace editor
