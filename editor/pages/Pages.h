// The commands of the pages, as the button switch, the pointer and the poll reach them.
#pragma once

#include "editor/library/PresetLibrary.h"
#include "editor/pages/ControllerPage.h"
#include "editor/pages/GeneratorJobs.h"
#include "editor/pages/MorphSource.h"
#include "editor/pages/PhrasePanel.h"
#include "editor/pages/WaveMenus.h"

namespace editor {

struct Pages {
    WaveEditor& waves;
    WaveMenus& waveMenus;
    ControllerPage& controller;
    GeneratorJobs& generator;
    MorphSource& morph;
    PhrasePanel& phrases;
    PresetLibrary& presets;
};

} // namespace editor
