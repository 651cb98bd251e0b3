// The choices that all editors of the process share. Each is read from the settings when first asked for and written
// back when set; the other editors notice at their next poll.
#pragma once

namespace editor::preferences {

inline constexpr int kNumSkins = 3;

/// Pixels per design unit, 1 to 2.
float scale();
void setScalePercent(int percent);

/// A row of kSkins.
int skin();
void setSkin(int skin);

/// A stand-alone host and a plugin host each have their own choice.
bool keysShown(bool standalone);
void setKeysShown(bool standalone, bool shown);

/// Makes the next reader of each go to the settings again.
void forget();

} // namespace editor::preferences
