// Where waves come from and go to: each oscillator's Wave menu, the wave editor's Load menu, and the user's files.
#pragma once

#include "editor/pages/WaveEditor.h"

namespace editor {

/// The folder of the user's own waves, created if it is missing.
std::string waveFolder();

class WaveMenus {
public:
    WaveMenus(Context base, WaveEditor& waveEditor) : context(base), waves(waveEditor) {}

    void waveMenu(int osc, const Box& under);
    void waveFiles(const Box& under);

    void saveWave();
    /// Any WAV or MP3. What holds no cycle brings a message and changes nothing.
    void loadWave(const std::string& path, int osc);

private:
    void makeSuperSaw(int osc);
    void makePlainSaw(int osc);
    void pickStoredWave(int id, const std::vector<std::string>& paths, int osc);

    Context context;
    WaveEditor& waves;
};

} // namespace editor
