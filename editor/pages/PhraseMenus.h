// The menus of the phrase view. Each writes what was picked into the settings, and is false when it was dismissed.
#pragma once

#include "editor/Dialogs.h"
#include "editor/layout/Ids.h"
#include "engine/phrases/Chop.h"

namespace editor {

inline constexpr std::array kKeyNames{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

/// The cells under the phrase's picture, from left to right.
enum class PhraseSetting : std::uint8_t { Key, Scale, Octave, Speed, Swing, Feel, Hold };
enum class FlairColumn : std::uint8_t { Often, Length, Where, Amount };

inline constexpr int kPhraseSettings = static_cast<int>(PhraseSetting::Hold) + 1;
inline constexpr int kFlairColumns = static_cast<int>(FlairColumn::Amount) + 1;

bool chooseSetting(Dialogs& dialogs, PhraseSetting setting, const Box& under, engine::ChopSettings& chops);
bool chooseFlair(Dialogs& dialogs, FlairColumn column, const Box& under, engine::FlairPart& part);
/// A new genre shows all of its styles, and a style brings its genre with it.
bool chooseFilter(Dialogs& dialogs, Button button, const Box& under, engine::ChopSettings& chops);

} // namespace editor
