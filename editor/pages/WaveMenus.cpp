/*
 * Offers the waves an oscillator can play and carries out the pick: built-in choices become
 * parameter edits, while vowels and files become whole cycles handed to the wave editor. The Wave
 * menu and the Load menu share the id ranges for vowels and files, so pickStoredWave serves both.
 * Files are numbered by their position in a list read before the popup opens, and that same list
 * must be used to resolve the id.
 */
#include "editor/pages/WaveMenus.h"

#include "editor/library/Folders.h"
#include "editor/pages/OscWaves.h"
#include "engine/params/ParamValue.h"
#include "engine/sound/Instrument.h"
#include "engine/waves/WaveFile.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "platform/WideText.h"

namespace editor {
namespace {

// 64 MiB, the limit handed to readFile when a wave is loaded.
constexpr std::size_t kLargestWaveFile = std::size_t{64} << 20;

// The ids of an oscillator's Wave menu.
constexpr int kSuperSawId = 1;
// The choice is added to this, so choices 0 to 47 fit before kInvertId.
constexpr int kFirstChoiceId = 2;
constexpr int kInvertId = 50;
// Those of the Load menu.
constexpr int kOpenFileId = 1;
// The Load menu's ids may repeat small numbers of the Wave menu, since each popup decodes its own.
constexpr int kOpenFolderId = 2;
// Those of both.
constexpr int kFirstVowelId = 60;
// Files come last because their number has no fixed limit. The ten vowels take 60 to 69.
constexpr int kFirstFileId = 100;

constexpr std::array kVowelNames{L"A", L"E", L"I", L"O", L"U"};
constexpr int kVowels = kVowelNames.size();

MenuItem ownWaves(const std::vector<std::string>& paths) {
    MenuItem menu = submenu(L"My waves", {});
    // The first path gets id 100, the second 101. The hint shown for an empty folder is disabled
    // and needs no id.
    int id = kFirstFileId;
    for (const std::string& path : paths) menu.children.push_back({id++, platform::wideText(stem(path, 200))});
    if (paths.empty()) menu.children.push_back({.text = L"Use Save in the wave editor to add one", .disabled = true});
    return menu;
}

MenuItem vowelWaves(bool high) {
    MenuItem menu = submenu(high ? L"Vowels, high voice" : L"Vowels, low voice", {});
    // The high voice follows the five low vowels, so its E is 60 + 5 + 1 = 66.
    int id = kFirstVowelId + (high ? kVowels : 0);
    for (const wchar_t* name : kVowelNames) menu.children.push_back({id++, name});
    return menu;
}

} // namespace

std::string waveFolder() {
    return productFolder("Waves");
}

void WaveMenus::waveMenu(int osc, const Box& under) {
    const engine::Instrument& sound = context.instrument;
    const engine::OscParams& params = oscParams(osc);
    const std::vector<std::string> paths = filesIn(waveFolder(), ".wav");

    // Super Saw is a set of parameter values rather than a wave choice of its own. It is tested
    // first, so that the plain saw is not ticked along with it.
    const int current = superSaw(sound, osc) ? kSuperSawId : kFirstChoiceId + sound.choice(params.wave);
    std::vector<MenuItem> items{{kSuperSawId, L"Super Saw", current == kSuperSawId}};
    // The names end with an empty one, which stops the loop.
    for (int choice = 0; *waveName(osc, choice) != 0; ++choice)
        items.push_back({kFirstChoiceId + choice, waveName(osc, choice), current == kFirstChoiceId + choice});
    items.insert(items.end(), {menuSeparator(), ownWaves(paths), vowelWaves(false), vowelWaves(true), menuSeparator(),
                               MenuItem{kInvertId, L"Invert", sound.isOn(params.invert)}});

    const int id = context.dialogs.popup(items, under);
    // The plain saw is handled apart from the other choices: Super Saw uses wave 0 too, so setting
    // the wave alone would leave its seven voices on. A dismissed menu falls through to
    // pickStoredWave, which finds no match.
    if (id == kSuperSawId)
        makeSuperSaw(osc);
    else if (id == kFirstChoiceId)
        makePlainSaw(osc);
    else if (id > kFirstChoiceId && id < kInvertId)
        context.edits.once(params.wave, engine::optionNorm(params.wave, id - kFirstChoiceId));
    else if (id == kInvertId)
        context.edits.flip(params.invert);
    else
        pickStoredWave(id, paths, osc);
}

// Takes one snapshot and then makes bare edits, so that a single undo takes the whole change back.
void WaveMenus::makeSuperSaw(int osc) {
    const engine::OscParams& params = oscParams(osc);
    Edits& edits = context.edits;
    edits.snapshot();
    edits.bare(params.wave, 0);
    edits.bare(params.voices, engine::toNorm(params.voices, 7));
    edits.bare(params.spread, engine::optionNorm(params.spread, engine::Spread::Classic));
    edits.bare(params.stack, engine::optionNorm(params.stack, engine::StackMode::Unison));
    // With any of these at zero the seven would sound like one; other settings are the user's and stay.
    for (const Param param : {params.detune, params.mix, params.width})
        if (context.instrument.value(param) < 0.05f) edits.bare(param, engine::defaultNorm(param));
}

// Zero is the lowest normalised value, so the voices go to their minimum along with the wave.
void WaveMenus::makePlainSaw(int osc) {
    context.edits.snapshot();
    context.edits.bare(oscParams(osc).wave, 0);
    context.edits.bare(oscParams(osc).voices, 0);
}

// Works on the oscillator whose wave page was opened last, not on one passed in.
void WaveMenus::waveFiles(const Box& under) {
    const std::vector<std::string> paths = filesIn(waveFolder(), ".wav");
    const int id = context.dialogs.popup({ownWaves(paths),
                                          vowelWaves(false),
                                          vowelWaves(true),
                                          menuSeparator(),
                                          {kOpenFileId, L"Open a file..."},
                                          {kOpenFolderId, L"Open wave folder"}},
                                         under);
    if (id == kOpenFileId) {
        const std::string path = context.dialogs.askOpen({"wav", "mp3"});
        // An empty path means that no file was chosen, which is no error and shows no message.
        if (!path.empty()) loadWave(path, waves.oscillator());
    } else if (id == kOpenFolderId) {
        platform::reveal(waveFolder());
    } else {
        pickStoredWave(id, paths, waves.oscillator());
    }
}

// Ids that fit neither range are ignored. Id 66 is vowel 6, and 101 is the second file. For a
// smaller id such as 0 the vowel number is negative, and the file number wraps round to a huge
// unsigned value that fails the size test.
void WaveMenus::pickStoredWave(int id, const std::vector<std::string>& paths, int osc) {
    if (const int vowel = id - kFirstVowelId; vowel >= 0 && vowel < 2 * kVowels)
        waves.useWave(engine::presetWave(engine::kFirstVowelWave + vowel), osc);
    else if (const auto file = static_cast<std::size_t>(id - kFirstFileId); file < paths.size())
        loadWave(paths[file], osc);
}

void WaveMenus::saveWave() {
    // Taken first: a preset step from MIDI could replace the cycle while the panel is open.
    const engine::Bytes file = engine::waveToWav(waves.waveEdit());
    const std::string path = context.dialogs.askSave(waveFolder(), "My wave", "wav");
    if (!path.empty() && !platform::writeFile(path, file))
        context.dialogs.message(L"The wave could not be saved there. Try another folder.");
}

// The wave is handed over only once the file has been read and decoded, so a failure leaves the
// sound and the undo steps untouched. Both kinds of failure give the same message.
void WaveMenus::loadWave(const std::string& path, int osc) {
    engine::Bytes file;
    const auto cycle = platform::readFile(path, file, kLargestWaveFile) ? engine::waveFromFile(file) : std::nullopt;
    if (cycle)
        waves.useWave(*cycle, osc);
    else
        context.dialogs.message(L"That file could not be read as a wave. Use a WAV or MP3.");
}

} // namespace editor
