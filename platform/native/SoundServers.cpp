#include "platform/native/SoundServers.h"

#include "platform/MidiNames.h"

#include <algorithm>
#include <array>
#include <iterator>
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

/// Joins the running JACK server for as long as `use` takes, without a word on the terminal. False when there is none.
bool withJackClient(const char* name, const std::function<void(jack_client_t*)>& use) {
    if (!jackMayBeRunning()) return false;
    // The error callback belongs to the whole process, so the host gets its own back.
    static std::mutex callbackMutex;
    const std::lock_guard lock(callbackMutex);
    const auto hostsCallback = jack_error_callback;
    jack_set_error_function([](const char*) {});
    jack_client_t* client = jack_client_open(name, JackNoStartServer, nullptr);
    if (client) {
        use(client);
        jack_client_close(client);
    }
    jack_set_error_function(hostsCallback);
    return client != nullptr;
}

bool hasJackServer() {
    return withJackClient("Veltrinox probe", [](jack_client_t*) {});
}

/// Every port that MIDI comes out of, in the server's order, by the names people know them by.
std::vector<std::string> jackSourceNames() {
    std::vector<std::string> names;
    withJackClient("Veltrinox", [&](jack_client_t* client) {
        const char** ports = jack_get_ports(client, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput);
        if (!ports) return;
        std::string first(jack_port_name_size(), '\0'), second(first);
        for (const char** name = ports; *name; ++name) {
            std::vector<std::string> aliases;
            std::array<char*, 2> slots{first.data(), second.data()};
            if (const jack_port_t* port = jack_port_by_name(client, *name))
                for (int i = 0, count = jack_port_get_aliases(port, slots.data()); i < count; ++i)
                    aliases.emplace_back(slots[static_cast<std::size_t>(i)]);
            names.push_back(jackSourceName(*name, aliases));
        }
        jack_free(static_cast<void*>(ports));
    });
    return names;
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
    if (hasAlsaSequencer()) {
        const auto client = joinMidiSystem(MidiSystem::Alsa, "Veltrinox");
        const unsigned ports = client ? client->getPortCount() : 0;
        for (unsigned port = 0; port < ports; ++port) names.push_back(alsaSourceName(client->getPortName(port)));
    }
    // RtMidi would give the ports' names only, but the aliases may tell which device a port stands for.
    std::ranges::move(jackSourceNames(), std::back_inserter(names));
    return names;
}

} // namespace platform::native
