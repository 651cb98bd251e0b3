/*
 * Holds the about text as one wide string; the adjacent literals join, so a line ends only where a
 * newline is written out.
 */
#include "editor/HintTables.h"

namespace editor {

constinit const wchar_t* const kAboutText =
    L"Veltrinox 1.0\n"
    L"A super-saw synthesizer with Morph and the Klendrum phrase player.\n"
    L"\n"
    L"Code, sounds and phrases by the Veltrinox project.\n"
    L"\n"
    L"With thanks to the authors of GTK, Cairo, Pango and fontconfig, which draw this window; of RtAudio and RtMidi, "
    L"which reach your microphone and controller; and of minimp3, which reads your MP3 files.";

} // namespace editor
