/*
 * Turns meter readings into the levels on show and hurts a meter's area only when the difference
 * is big enough to see. Output peaks rise at once and sink by a fixed share per poll, so the speed
 * of the fall depends on how often pollOutput() is called. Compressor readings are taken as they
 * come.
 */
#include "editor/poll/Meters.h"

#include "editor/layout/Layout.h"
#include "engine/sound/Instrument.h"

#include <cmath>

namespace editor {
namespace {

constexpr Box kOutputBars{Layout::meterBox.x + 9, Layout::meterBox.y + 27, Layout::meterBox.w - 18, 10};

constexpr float kFallPerPoll = 0.86f;
constexpr float kSilence = 0.002f;

/// True when the bar looks different.
bool follow(float& shown, float peak) {
    // With no new peak, 0.5 falls to 0.43 and then to about 0.37.
    float level = std::max(kFallPerPoll * shown, peak);
    if (level < kSilence) level = 0;
    // The second test catches the final drop to 0, which can be smaller than 0.004.
    const bool moved = std::abs(level - shown) > 0.004f || (level == 0) != (shown == 0);
    shown = level;
    return moved;
}

} // namespace

void Meters::pollOutput(Context context) {
    const auto peaks = context.instrument.scope.takePeaks();
    if (follow(levels[0], peaks.left)) context.surface.hurt(kOutputBars);
    if (follow(levels[1], peaks.right)) context.surface.hurt(kOutputBars);
}

void Meters::pollCompressor(Context context, EditorPage page) {
    if (page != EditorPage::Fx && page != EditorPage::Compressor) return;
    const engine::Compressor& compressor = context.instrument.effects.compressor;
    for (std::size_t band = 0; band < compShown.size(); ++band) {
        const Band now{compressor.levelMeters[band], compressor.gainMeters[band]};
        Band& shown = compShown[band];
        // The shown pair stays as it is on a skip, so slow drift adds up: two level steps of 0.15
        // make 0.3 and are drawn.
        if (std::abs(now.level - shown.level) <= 0.2f && std::abs(now.change - shown.change) <= 0.1f) continue;
        shown = now;
        if (page == EditorPage::Fx) {
            context.surface.hurt(Layout::fxBands);
        } else {
            context.surface.hurt(Layout::pageBands);
            context.surface.hurt(Layout::bandGraph(static_cast<int>(band)));
        }
    }
}

} // namespace editor
