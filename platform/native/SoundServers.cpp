#include "platform/native/SoundServers.h"

#include <algorithm>
#include <mutex>

#include <RtAudio.h>
#include <RtMidi.h>
#include <glib.h>
#include <glob.h>
#include <jack/jack.h>
#include <unistd.h>

namespace platform::native {
namespace {

bool hasAlsaDevices() {
    return ::access("/dev/snd", F_OK) == 0;
}

bool hasAlsaSequencer() {
    return ::access("/dev/snd/seq", R_OK | W_OK) == 0;
}

/// Asking JACK costs milliseconds of every instance's start even when nobody answers, so look for a socket first:
/// that of JACK 2, the folder of JACK 1, or that of PipeWire, which can stand in for both.
bool jackMayBeRunning() {
    const char* chosen = g_getenv("JACK_DEFAULT_SERVER");
    const std::string places[] = {"/dev/shm/jack_" + std::string(chosen ? chosen : "default") + "_*",
                                  "/dev/shm/jack-[0-9]*", g_get_user_runtime_dir() + std::string("/pipewire-0")};
    return std::ranges::any_of(places, [](const std::string& pattern) {
        glob_t found{};
        // NOLINTNEXTLINE(concurrency-mt-unsafe): only the expansion of "~" is unsafe, and it is not asked for
        const bool any = glob(pattern.c_str(), GLOB_NOSORT, nullptr, &found) == 0;
        globfree(&found);
        return any;
    });
}

bool hasJackServer() {
    if (!jackMayBeRunning()) return false;
    // The error callback belongs to the whole process, so the host gets its own back.
    static std::mutex callbackMutex;
    const std::lock_guard lock(callbackMutex);
    const auto hostsCallback = jack_error_callback;
    jack_set_error_function([](const char*) {});
    jack_client_t* client = jack_client_open("Veltrinox probe", JackNoStartServer, nullptr);
    if (client) jack_client_close(client);
    jack_set_error_function(hostsCallback);
    return client != nullptr;
}

std::unique_ptr<RtAudio> startOn(RtAudio::Api api, const std::function<void(RtAudio&)>& open) {
    try {
        auto audio = std::make_unique<RtAudio>(api);
        audio->showWarnings(false);
        if (audio->getDeviceCount() == 0) return nullptr;
        open(*audio);
        audio->startStream();
        return audio;
    } catch (const RtAudioError&) {
        return nullptr;
    }
}

} // namespace

std::unique_ptr<RtAudio> startAudioStream(const std::function<void(RtAudio&)>& open) {
    std::unique_ptr<RtAudio> stream = startOn(RtAudio::LINUX_PULSE, open);
    if (!stream && hasJackServer()) stream = startOn(RtAudio::UNIX_JACK, open);
    if (!stream && hasAlsaDevices()) stream = startOn(RtAudio::LINUX_ALSA, open);
    return stream;
}

std::vector<MidiSystem> runningMidiSystems() {
    std::vector<MidiSystem> systems;
    if (hasAlsaSequencer()) systems.push_back(MidiSystem::Alsa);
    if (hasJackServer()) systems.push_back(MidiSystem::Jack);
    return systems;
}

std::unique_ptr<RtMidiIn> joinMidiSystem(MidiSystem system, const std::string& clientName) {
    try {
        auto client =
            std::make_unique<RtMidiIn>(system == MidiSystem::Alsa ? RtMidi::LINUX_ALSA : RtMidi::UNIX_JACK, clientName);
        client->setErrorCallback([](RtMidiError::Type, const std::string&, void*) {});
        return client;
    } catch (const RtMidiError&) {
        return nullptr;
    }
}

std::vector<std::string> midiSourceNames() {
    std::vector<std::string> names;
    for (const MidiSystem system : runningMidiSystems()) {
        const auto client = joinMidiSystem(system, "Veltrinox");
        const unsigned ports = client ? client->getPortCount() : 0;
        for (unsigned port = 0; port < ports; ++port) names.push_back(client->getPortName(port));
    }
    return names;
}

} // namespace platform::native
