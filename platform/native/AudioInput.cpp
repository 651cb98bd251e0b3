/*
 * Opens a mono 16-bit RtAudio input and hands each buffer to the receiver. The receiver is stored
 * in the heap object before the stream opens, because the stream keeps its address.
 */
#include "platform/native/AudioInput.h"

#include "platform/native/SoundServers.h"

#include <RtAudio.h>

namespace platform::native {
namespace {

// The span is valid only during the call, so a receiver must copy what it wants to keep. Returning
// 0 keeps the stream running.
int deliver(void*, void* input, unsigned frames, double, RtAudioStreamStatus, void* receiver) {
    (*static_cast<AudioInput::Receiver*>(receiver))({static_cast<const int16_t*>(input), frames});
    return 0;
}

} // namespace

std::unique_ptr<AudioInput> AudioInput::start(int sampleRate, int bufferSamples, Receiver receiver) {
    std::unique_ptr<AudioInput> input(new AudioInput(std::move(receiver)));
    input->stream = startAudioStream([&](RtAudio& audio) {
        RtAudio::StreamParameters mono;
        mono.deviceId = audio.getDefaultInputDevice();
        mono.nChannels = 1;
        RtAudio::StreamOptions options;
        options.streamName = "Veltrinox";
        options.flags = RTAUDIO_ALSA_USE_DEFAULT;
        // RtAudio may change this to the size it really uses, so buffers can differ from
        // `bufferSamples`.
        auto frames = static_cast<unsigned>(bufferSamples);
        audio.openStream(nullptr, &mono, RTAUDIO_SINT16, static_cast<unsigned>(sampleRate), &frames, deliver,
                         &input->receiver, &options);
    });
    return input->stream ? std::move(input) : nullptr;
}

AudioInput::AudioInput(Receiver target) : receiver(std::move(target)) {}

// Members go in reverse order: the stream ends first, while the receiver it calls still exists.
// `RtAudio` must be a complete type here.
AudioInput::~AudioInput() = default;

} // namespace platform::native
