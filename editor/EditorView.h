// The whole editor, read-only: what the painters, the hint line and the frame's signatures work from.
#pragma once

#include "editor/layout/Ids.h"

// Gathers const references to the editor's live parts, so that code which draws or describes them
// can call only their const methods. Forward declarations are enough for references; code that
// uses a part must include its header itself.
class PanelHost;

namespace engine {
class Instrument;
}

namespace editor {

class ControllerPage;
class Edits;
class GeneratorJobs;
class Meters;
class Mirror;
class MorphSource;
class Navigation;
class PhraseList;
class PresetLibrary;
class Spectrum;
class StatusLine;
class Surface;
class TextEntry;
class WaveEditor;
struct Gestures;

// Nothing is copied, so each object must outlive the view, and a view that is kept shows later
// changes too.
struct EditorView {
    const PanelHost& host;
    const engine::Instrument& instrument;
    const Surface& surface;
    const StatusLine& status;
    const TextEntry& entry;
    const Edits& edits;
    const Mirror& mirror;
    const PointerState& pointer;
    const Navigation& navigation;
    const Gestures& gestures;
    const Meters& meters;
    const Spectrum& spectrum;
    const WaveEditor& waves;
    const ControllerPage& controller;
    const GeneratorJobs& generator;
    const MorphSource& morph;
    const PhraseList& phrases;
    const PresetLibrary& presets;
};

} // namespace editor
