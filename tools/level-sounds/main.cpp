// Listens to factory sounds, sets their volumes in their source files and says what stands out in each.
//
//   level-sounds data/presets/Pad.cpp ...

#include "engine/presets/Presets.h"
#include "engine/text/Numbers.h"
#include "tools/level-sounds/Audition.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace engine;

// An empty file is refused as well, since inserting a stream buffer that yields no characters sets
// the fail bit.
std::string readFile(const std::filesystem::path& path) {
    std::ostringstream text;
    if (!(text << std::ifstream(path).rdbuf())) throw std::runtime_error("cannot read " + path.string());
    return text.str();
}

// The text goes to a draft beside the file and is renamed over it only once the flush has
// succeeded, so a failed write leaves the source as it was.
void replaceFile(const std::filesystem::path& path, const std::string& text) {
    const std::string draft = path.string() + ".new";
    if (!(std::ofstream(draft) << text << std::flush)) throw std::runtime_error("cannot write " + draft);
    std::filesystem::rename(draft, path);
}

std::string remarks(const tools::Audition& result, const Preset& preset) {
    constexpr float kWorthSaying = 3; ///< dB over a band's ceiling
    const Category role = preset.category;
    const Heard& heard = result.heard;
    std::string text;
    // A weighted gain of +3 dB against a plain one of +1 dB gives 2: that meter asks for more
    // gain, so it hears the sound as quieter.
    if (const float apart = weightedLevellingGain(heard, role, preset.sequenced) - levellingGain(heard, role);
        std::abs(apart) > 1)
        text += printed("  %.1f dB %s by the K-weighted meter", std::abs(apart), apart > 0 ? "quieter" : "louder");
    if (const float missing = kLoudness[int(role)] - heard.loudness; missing > 1)
        text += printed("  %.1f dB quiet (%s)", missing, levellingGain(heard, role) > 1 ? "out of volume" : "peaky");
    if (heard.width() > 0) text += "  more side than mid";
    for (int band = 0; band < kHeardBands; ++band)
        if (const float over = heard.band[band] - kCeiling[int(role)][band]; over > kWorthSaying)
            text += printed("  +%.0f dB above %.0f Hz", over, kHeardEdges[band]);
    return text;
}

void levelFile(const std::filesystem::path& path) {
    const std::string before = readFile(path);
    std::string source = before;
    for (int row = 1; row < presetCount(); ++row) {
        const Preset& preset = kPresets[row];
        // The search runs on the edited copy, row by row, so an earlier replacement that changed
        // the length cannot leave a stale offset. Rows not found in this file are passed over
        // before any audition.
        const std::size_t start = tools::findVolume(source, preset.name);
        if (start == std::string::npos) continue;
        const tools::Audition result = tools::audition(row);
        std::printf("%3d %-24s %+5.1f dB  trouble %5.1f%s\n", row, preset.name, result.volume, result.trouble,
                    remarks(result, preset).c_str());
        // Compared with the volume compiled into this tool, not with the text. Everything up to
        // the next comma is replaced, so a comma must follow the number.
        if (std::abs(result.volume - preset.volume) > 0.01f)
            source.replace(start, source.find(',', start) - start, printed("%.1f", result.volume));
    }
    if (source != before) replaceFile(path, source);
}

} // namespace

// The first error ends the run; files levelled before it keep their new volumes.
int main(int argc, char** argv) try {
    if (argc < 2) throw std::runtime_error("usage: level-sounds FILE...");
    for (const char* path : std::span(argv, argc).subspan(1)) levelFile(path);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "level-sounds: %s\n", error.what());
    return 1;
}
