/*
 * Caches the scale, the skin and two keyboard choices in atomics, with a marker value for not yet
 * read. A getter that finds the marker reads the stored setting, and a setter updates cache and
 * setting together.
 */
#include "editor/Preferences.h"

#include "platform/Services.h"

#include <algorithm>
#include <atomic>

namespace editor::preferences {
namespace {

constexpr int kNotLoaded = -1;

std::atomic<float> gScale{0};
std::atomic<int> gSkin{kNotLoaded};
std::atomic<int> gKeys[2]{kNotLoaded, kNotLoaded};

// Thresholds, tested from the top: a display at 130 gets 125, one at 160 gets 150, and 190 already
// gets 200.
int defaultScalePercent(int display) {
    if (display >= 190) return 200;
    if (display >= 150) return 150;
    return display >= 120 ? 125 : 100;
}

const char* keysSetting(bool standalone) {
    return standalone ? "App keyboard" : "Keyboard";
}

std::atomic<int>& keysChoice(bool standalone) {
    return gKeys[standalone ? 1 : 0];
}

} // namespace

float scale() {
    // Zero stands for not loaded, since a loaded scale is at least 1. A stored 250 is clamped to
    // 200 and gives 2.0.
    if (gScale <= 0) {
        const int percent = platform::setting("Scale", defaultScalePercent(platform::displayPercent()));
        gScale = static_cast<float>(std::clamp(percent, 100, 200)) / 100;
    }
    return gScale;
}

void setScalePercent(int percent) {
    gScale = static_cast<float>(percent) / 100;
    platform::remember("Scale", percent);
}

int skin() {
    if (gSkin == kNotLoaded) gSkin = std::clamp(platform::setting("Skin", 0), 0, kNumSkins - 1);
    return gSkin;
}

void setSkin(int skin) {
    gSkin = skin;
    platform::remember("Skin", skin);
}

bool keysShown(bool standalone) {
    std::atomic<int>& shown = keysChoice(standalone);
    // Without a stored choice the keyboard starts shown in a stand-alone host and hidden in a
    // plugin.
    if (shown == kNotLoaded) shown = platform::setting(keysSetting(standalone), standalone ? 1 : 0) != 0 ? 1 : 0;
    return shown == 1;
}

void setKeysShown(bool standalone, bool shown) {
    keysChoice(standalone) = shown ? 1 : 0;
    platform::remember(keysSetting(standalone), shown ? 1 : 0);
}

void forget() {
    gScale = 0;
    gSkin = kNotLoaded;
    for (std::atomic<int>& shown : gKeys) shown = kNotLoaded;
}

} // namespace editor::preferences
