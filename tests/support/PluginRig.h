/*
 * Loads the plugin through CreatePlugInstance and records the callbacks it makes, so that a test
 * can compare them afterwards. Each overridden callback first appends to a public list or string;
 * Dispatcher and EndVoice then normally pass the call on to Host, while the others stop there.
 * Nothing here clears the records, so a test that wants only later calls clears them itself.
 */
#pragma once

#include "host/Host.h"
#include "plugin/FLPlugin.h"
#include "tests/support/SynthRig.h"

#include <string>

namespace test {

/// An instance in a host that notes down everything it is told. For one thread.
class PluginRig : public host::Host {
public:
    struct Message {
        sdk::HostMessage message;
        std::intptr_t index = 0, value = 0;

        bool operator==(const Message&) const = default;
    };

    explicit PluginRig(const Knobs& knobs = {}, Kill when = Kill::AtOnce) : Host(when) {
        load(CreatePlugInstance);
        for (const Knob& knob : knobs) sound().setReal(knob.param, knob.real);
    }
    // Unloading here, and not in the base destructor, lets callbacks made meanwhile still reach
    // these overrides and their lists.
    ~PluginRig() override { unload(); }

    FLPlugin& adapter() const { return static_cast<FLPlugin&>(plugin()); }
    engine::Instrument& sound() const { return adapter().instrument(); }

    Recording record(double seconds) {
        // Samples are interleaved, left first. The frame count is truncated before it is doubled,
        // so each left has its right: 0.5 s at 44100 Hz is 22050 frames, or 44100 floats.
        Signal frames(2 * static_cast<std::size_t>(seconds * sampleRate()));
        render(frames);
        Recording heard;
        for (std::size_t at = 0; at < frames.size(); ++at) (at % 2 ? heard.right : heard.left).push_back(frames[at]);
        return heard;
    }

    std::intptr_t Dispatcher(TPluginTag sender, sdk::HostMessage message, std::intptr_t index,
                             std::intptr_t value) override {
        messages.push_back({message, index, value});
        return answer ? answer(messages.back()) : Host::Dispatcher(sender, message, index, value);
    }
    void OnParamChanged(TPluginTag, int index, int value) override { changes.emplace_back(index, value); }
    void OnHint(TPluginTag, const char* text) override { hints.emplace_back(text); }
    void EndVoice(TVoiceTag tag, int killHandle) override {
        ended.push_back(tag);
        // The tag is already listed when the hook runs, and Host hears of the end only after it.
        if (whileUnlocked) whileUnlocked();
        Host::EndVoice(tag, killHandle);
    }
    void LockMix() override {
        mixCalls += '[';
        if (whileUnlocked) whileUnlocked();
    }
    void UnlockMix() override { mixCalls += ']'; }

    std::function<std::intptr_t(const Message&)> answer; ///< takes the dispatcher's place when set
    std::function<void()> whileUnlocked;                 ///< runs inside the calls that may re-enter the plugin

    std::vector<Message> messages;
    std::vector<std::pair<int, int>> changes;
    std::vector<std::string> hints;
    std::vector<TVoiceTag> ended;
    std::string mixCalls;
};

} // namespace test
