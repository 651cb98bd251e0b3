// The mixing thread's side of an instance: blocks of audio and the notes in them.
#include "plugin/FLPlugin.h"

void FLPlugin::Gen_Render(float* buffer, int& frames) {
    postSongPosition();
    for (int done = 0; done < frames;) {
        const int length = std::min(engine::kBlockSamples, frames - done);
        plugin::VoiceSlots::Tags room;
        const auto finished = locked([&] {
            renderChunk(length);
            return voices.takeFinished(room);
        });
        addChunkTo(buffer + 2 * done, length);
        for (const TVoiceTag tag : finished) link.host->EndVoice(tag, 1);
        done += length;
    }
}

void FLPlugin::postSongPosition() {
    const bool songRuns = playing;
    sdk::SongPosition position;
    if (songRuns) link.send(sdk::HostMessage::GetSongPosition, 0, sdk::toValue(&position));
    locked([&] { sound.setHostPosition(position.beats, songRuns); });
}

void FLPlugin::renderChunk(int frames) {
    // With no editor to take it, a preset step loads here: the one thing on this thread that may allocate.
    if (const int steps = sound.editorOpen ? 0 : sound.pendingStep.exchange(0); steps != 0) {
        sound.step(steps);
        automation.flagAll();
    }
    voices.followHostLevels();
    sound.render(left.data(), right.data(), frames);
}

void FLPlugin::addChunkTo(float* buffer, int frames) {
    const bool shared = multicore;
    if (shared) link.host->LockMix();
    for (int frame = 0; frame < frames; ++frame) {
        buffer[2 * frame] += left[frame];
        buffer[2 * frame + 1] += right[frame];
    }
    if (shared) link.host->UnlockMix();
}

TVoiceHandle FLPlugin::TriggerVoice(TVoiceParams* params, TVoiceTag tag) {
    // A stolen slot is free for the second attempt only if the host kills its voice from inside EndVoice.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::unique_lock guard(pluginLock);
        if (const TVoiceHandle handle = voices.start(*params, tag); handle != sdk::kNoVoice) return handle;
        const TVoiceTag victim = voices.steal();
        guard.unlock();
        if (victim != 0) link.host->EndVoice(victim, 1);
    }
    return sdk::kNoVoice;
}

void FLPlugin::Voice_Release(TVoiceHandle handle) {
    locked([&] { voices.release(handle); });
}

void FLPlugin::Voice_Kill(TVoiceHandle handle) {
    locked([&] { voices.kill(handle); });
}

void FLPlugin::playNote(int note, float velocity) {
    locked([&] { velocity > 0 ? voices.pressKey(note, velocity) : voices.releaseKey(note); });
}
