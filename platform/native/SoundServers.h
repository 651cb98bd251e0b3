#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class RtAudio;
class RtMidiIn;

/// The sound systems that are running. RtAudio, RtMidi and the libraries beneath them complain at length on the
/// terminal about one that is not, so each is looked for quietly first.
namespace platform::native {

/// Offers PulseAudio, JACK and ALSA in turn to `open`, which opens a stream or throws RtAudioError, and starts the
/// first stream that opens. Null when none does.
std::unique_ptr<RtAudio> startAudioStream(const std::function<void(RtAudio&)>& open);

enum class MidiSystem { Alsa, Jack };

std::vector<MidiSystem> runningMidiSystems();

/// A client with no port open yet, which keeps its errors to itself. Null when the system cannot be joined.
std::unique_ptr<RtMidiIn> joinMidiSystem(MidiSystem system, const std::string& clientName);

/// By the names people know them by (see MidiNames.h). A source that has just been unplugged gives an empty name.
std::vector<std::string> midiSourceNames();

} // namespace platform::native
