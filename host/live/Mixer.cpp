/*
 * Feeds the host's rendering from one of two drivers: the callback of an audio stream or, when no
 * stream was obtained, a thread paced by the steady clock. Both end in mix, which hands over
 * waiting MIDI before it renders, so a message takes effect in the block rendered next.
 */
#include "host/live/Mixer.h"

#include "host/Host.h"
#include "host/live/MidiInputs.h"
#include "platform/native/SoundServers.h"

#include <algorithm>
#include <chrono>

#include <RtAudio.h>

namespace host {
namespace {

constexpr unsigned kChannels = 2;
constexpr unsigned kBlockFrames = 256;
/// Some 20 ms in all. Left to itself, PulseAudio would buffer two seconds.
constexpr unsigned kBufferedBlocks = 4;

} // namespace

Mixer::Mixer(Host& channel, MidiInputs& inputs) : host(channel), midi(inputs) {
    stream = platform::native::startAudioStream([this](RtAudio& audio) { openOutput(audio); });
    if (!stream) standIn = std::jthread([this](const std::stop_token& stop) { mixUnheard(stop); });
}

Mixer::~Mixer() = default;

void Mixer::openOutput(RtAudio& audio) {
    RtAudio::StreamParameters stereo;
    stereo.deviceId = audio.getDefaultOutputDevice();
    stereo.nChannels = kChannels;
    RtAudio::StreamOptions options;
    options.streamName = "Veltrinox";
    options.numberOfBuffers = kBufferedBlocks;
    options.flags = RTAUDIO_ALSA_USE_DEFAULT;

    const unsigned preferredRate = audio.getDeviceInfo(stereo.deviceId).preferredSampleRate;
    const unsigned rate = preferredRate > 0 ? preferredRate : unsigned(host.sampleRate());
    const auto fill = [](void* output, void*, unsigned frames, double, RtAudioStreamStatus, void* mixer) {
        static_cast<Mixer*>(mixer)->mix({static_cast<float*>(output), std::size_t{frames} * kChannels});
        return 0;
    };
    // RtAudio may change this count to what the device grants, so the callback trusts the frames
    // it is passed.
    unsigned frames = kBlockFrames;
    audio.openStream(&stereo, nullptr, RTAUDIO_FLOAT32, rate, &frames, fill, this, &options);
    host.setSampleRate(int(rate));
}

void Mixer::mixUnheard(const std::stop_token& stop) {
    // Dividing nanoseconds keeps the fraction of a millisecond: 256 frames at 48000 Hz last
    // 5333333 ns.
    const auto blockTime = std::chrono::nanoseconds(std::chrono::seconds(kBlockFrames)) / host.sampleRate();
    std::array<float, kChannels * kBlockFrames> dropped{};
    // Advancing the due time, not the current time, keeps rendering time from adding up as drift.
    for (auto due = std::chrono::steady_clock::now(); !stop.stop_requested(); due += blockTime) {
        std::this_thread::sleep_until(due);
        mix(dropped);
    }
}

void Mixer::mix(std::span<float> frames) {
    std::ranges::fill(frames, 0.0F);
    midi.deliver(host);
    host.render(frames);
}

} // namespace host
