#pragma once

#include <memory>
#include <span>
#include <thread>

class RtAudio;

namespace host {

class Host;
class MidiInputs;

/// Runs the mixing thread for as long as it lives: MIDI in, the plugin, and out to the default audio device. With no
/// device it renders by the clock and drops the sound, so that meters, phrases and controllers still work.
class Mixer {
public:
    Mixer(Host& channel, MidiInputs& inputs);
    ~Mixer();

    bool audible() const { return stream != nullptr; }

private:
    void openOutput(RtAudio& audio);
    void mixUnheard(const std::stop_token& stop);
    void mix(std::span<float> frames);

    Host& host;
    MidiInputs& midi;
    std::unique_ptr<RtAudio> stream;
    std::jthread standIn;
};

} // namespace host
