/*
 * Turns the phrase settings into notes and hands them to a MIDI file or to the host's piano roll.
 * Both ways get their notes from notesOf(), so a change there affects the file and the host alike.
 */
#include "editor/pages/PhraseExport.h"

#include "editor/pages/PhraseMenus.h"
#include "engine/phrases/ChopExport.h"
#include "engine/phrases/ChopPass.h"
#include "engine/sound/Instrument.h"
#include "engine/text/Text.h"
#include "platform/Files.h"
#include "platform/Services.h"

namespace editor {
namespace {

using engine::ChopMood;
using engine::ChopSettings;

/// With Flair no two passes are alike, so one would not tell the story.
constexpr int kFlairPasses = 4;

std::vector<engine::ChopEvent> notesOf(const ChopSettings& chops) {
    return chopNotes(chops, chopHomeKey(chops), ChopMood::None, chops.flair != 0 ? kFlairPasses : 1);
}

/// "Glow Bass (A minor)".
std::string fileNameOf(const ChopSettings& chops) {
    const char* key = kKeyNames[static_cast<std::size_t>(chopHomeKey(chops))];
    const char* scale = engine::kChopScaleNames[static_cast<std::size_t>(chopScale(chops, ChopMood::None))];
    return std::string(chopOf(chops).name) + " (" + key + " " + engine::lowerAscii(scale) + ")";
}

} // namespace

// The settings come as a copy, so nothing that changes them while the dialog is open reaches the
// file.
void saveChopMidi(Context context, ChopSettings chops) {
    const std::string path = context.dialogs.askSave(platform::desktop(), fileNameOf(chops), "mid");
    // An empty path means that no place was chosen, which ends the command without a message.
    if (path.empty()) return;
    if (platform::writeFile(path, chopMidiFile(notesOf(chops), context.instrument.tempo, chopOf(chops).name)))
        context.status.say(L"Saved as a MIDI file. Drag it into a piano roll. On this channel, switch Klendrum off so "
                           L"the notes play as written");
    else
        context.dialogs.message(L"The MIDI file could not be saved there. Try another folder.");
}

bool sendToPianoRoll(Context context, const ChopSettings& chops) {
    // The lambda writes to this local, so modal() must have run it before it returns. If it was
    // not run, the answer is false.
    bool taken = false;
    context.dialogs.modal([&] { taken = context.host.toPianoRoll(notesOf(chops)); });
    return taken;
}

} // namespace editor
