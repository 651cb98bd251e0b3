/*
 * Compares what was last shown with the present sound, preferences and meters, then either asks
 * for a whole frame or hurts just the areas that differ. changed() first takes in finished sounds
 * and preset steps, so the comparisons after them see the result. The shown values are the memory
 * between polls, and update() both tests and renews them. The strip and the meters never ask for a
 * whole frame; they hurt their own areas.
 */
#include "editor/poll/ChangePoll.h"

#include "editor/Preferences.h"
#include "editor/layout/StripLayout.h"
#include "editor/poll/Update.h"
#include "engine/sound/Instrument.h"

#include <cmath>

namespace editor {

ChangePoll::ChangePoll(Context base, Mirror& values, Navigation& shown, KeyboardStrip& keyboard, Pages polled)
    : context(base), mirror(values), navigation(shown), strip(keyboard), pages(polled), shownSkin(preferences::skin()) {
}

bool ChangePoll::changed(const EditorView& view) {
    // In the middle of a change, loading another sound would blend the two. That waits for the next tick.
    const bool mayLoad = !context.edits.changing();
    bool whole = mayLoad && pages.generator.made();
    whole |= navigation.reorder();
    // A step onto a bad file shows a message, which cannot be done from inside a paint.
    whole |= mayLoad && !context.surface.inFrame() && takePresetSteps();

    // The Synth page is all controls, whose signatures tell which has moved. The others draw pictures from values.
    whole |= mirror.refresh(context.instrument) && navigation.page() != EditorPage::Synth;
    // These use |= and not ||, so a step runs even when an earlier one has already called for a
    // whole frame. For the same reason mirror.refresh() stands left of its &&: it has to run on
    // the Synth page too.
    whole |= pollPage();
    whole |= followSound();
    whole |= followPreferences();
    if (context.surface.keyboardShown()) watchStrip();
    meters.pollCompressor(context, navigation.page());
    meters.pollOutput(context);

    if (whole) return true;
    return !context.surface.fullRepaint() && signatures.compare(view, context.surface);
}

bool ChangePoll::takePresetSteps() {
    // Takes the pending steps and clears them in one atomic move, so a step that arrives meanwhile
    // is kept for the next poll. A value of -3 becomes three single steps back.
    const int steps = context.instrument.pendingStep.exchange(0);
    for (int left = std::abs(steps); left > 0; --left) pages.presets.step(steps > 0 ? 1 : -1);
    return steps != 0;
}

bool ChangePoll::pollPage() {
    const engine::Instrument& sound = context.instrument;
    switch (navigation.page()) {
    case EditorPage::Sequencer: return navigation.phraseView() && pages.phrases.poll();
    case EditorPage::Browser: return pages.presets.browser.poll();
    case EditorPage::Controller: return pages.controller.poll();
    case EditorPage::Morph:
        return pages.morph.recording() || (mirror.morphing() && update(morphPosShown, sound.morph.playPosition.load()));
    case EditorPage::Fx:
        // The moving scope is confined to its own box, so it doesn't cost a whole frame.
        if (spectrum.scopeMoved(sound.scope, sound.sampleRate())) context.surface.hurt(Layout::eqBox);
        return false;
    case EditorPage::Every:
    case EditorPage::Wave1:
    case EditorPage::Wave2:
    case EditorPage::Wave3:
    case EditorPage::Synth:
    case EditorPage::Unison:
    case EditorPage::Compressor: return false;
    }
    // Reached only by a value that is no enumerator. Without a default, a compiler can point out a
    // page that the switch leaves out.
    return false;
}

bool ChangePoll::followSound() {
    // shownChange starts at -1, so even a first count of 0 is a change and brings the pages into
    // step.
    if (!update(shownChange, context.instrument.changeCount.load())) return false;
    context.surface.dropImprintPicture();
    pages.phrases.followSound();
    pages.waves.followSound();
    return true;
}

bool ChangePoll::followPreferences() {
    Surface& surface = context.surface;
    // Asked before the window is fitted, since the answer is still needed for the result.
    const bool resized = surface.sizeIsStale();
    if (surface.keyboardShown() != preferences::keysShown(context.host.standalone()))
        strip.applyKeys();
    else if (resized)
        surface.fitWindow();

    const bool reskinned = update(shownSkin, preferences::skin());
    if (reskinned) surface.dropImprintPicture();
    return resized || reskinned;
}

void ChangePoll::watchStrip() {
    const PanelHost& host = context.host;
    const engine::Instrument& sound = context.instrument;
    Surface& surface = context.surface;
    if (update(keysShown, Keys{strip.stripNote(), host.typingKeys(), sound.keysDown.snapshot()}))
        surface.hurt(keysArea(host.standalone()));
    if (update(bendShown, sound.pitchWheel.load())) surface.hurt(kPitchWheelBox);
    if (update(modShown, sound.modWheel.load())) surface.hurt(kModWheelBox);
    // Tempo is compared in tenths: 120.01 and 120.04 both round to 1200 and hurt nothing, while
    // 120.06 gives 1201.
    if (host.standalone() && update(tempoShown, std::pair{std::lround(host.tempo() * 10), host.midiClock()}))
        surface.hurt(kTempoArea);
}

} // namespace editor
