#pragma once

#include "engine/phrases/Chop.h"
#include "engine/phrases/ChopLink.h"
#include "engine/phrases/ChopScales.h"
#include "engine/synth/CapturedKeys.h"
#include "engine/synth/ChopVoices.h"

#include <array>
#include <cstdint>
#include <optional>

namespace engine {

/// Plays the chosen phrase in time. All of it belongs to the audio thread; the editor talks through a ChopLink.
///
/// Switched on, it captures every key. It runs while a key is held or its deck plays: the lowest key leads and
/// gives the phrase its key, and a third above that sets the mood. Its position counts beats, from the host's song
/// while that plays and by its own clock otherwise. One pass is built at a time, when the position reaches it.
class ChopPlayer {
public:
    ChopPlayer(const SynthControls& settings, VoicePool& voicePool, CapturedKeys& capturedKeys, ChopLink& editorLink)
        : controls(settings), pool(voicePool), captured(capturedKeys), link(editorLink), voices(settings, voicePool) {}

    [[nodiscard]] bool isOn() const { return settings.on != 0; }
    /// It has taken over the keys and not yet been switched off.
    [[nodiscard]] bool isActive() const { return state.active; }
    [[nodiscard]] bool holdsKeys() const { return settings.hold != 0; }
    /// It may start notes although no key is held.
    [[nodiscard]] bool needsRendering() const { return state.deck == ChopDeck::Playing || link.hasChange(); }

    void setDefaultLevels(const VoiceInput& levels) { voices.defaultLevels = levels; }
    void setHostPosition(double beats, bool playing) { posted = {beats, playing}; }

    /// The slot's live input must be set already.
    void press(int slot);

    /// At the start of a render call: takes what the editor and the host have posted.
    void chopTake();
    /// Before each block while on: ends and starts the notes that are due. Returns the samples until the next event.
    int chopDue(double sampleRate);
    /// After each block.
    void advance(int samples, double sampleRate);
    /// At the end of a render call.
    void showDeck() { link.shownDeck = state.deck; }

    /// Releases the phrase's notes and stops. The keys stay captured, for the caller to pass on.
    void switchOff();
    /// Stops without touching the voices; the settings stay.
    void reset();

private:
    struct HostTransport {
        double beats = 0;
        bool playing = false;
    };

    struct State {
        bool active = false;
        bool running = false;
        bool following = false; ///< the host's song drives the position
        ChopDeck deck = ChopDeck::Stopped;
        double position = 0;
        double beatsTakenOff = 0; ///< the song's position less the position, once that went beyond any song
        std::optional<double> pausedAt;
        std::optional<std::int64_t> builtPass;
        int noteCount = 0;
        int nextNote = 0;
    };

    /// The note a key was struck on, so that bending it does not change the phrase's key.
    struct StruckKey {
        int note = 0;
        std::uint32_t serial = 0;
    };

    struct Harmony {
        ChopLead lead;
        int key = kDefaultChopKey;
        ChopMood mood = ChopMood::None;
    };

    void apply(const ChopSettings& next);
    void obey(ChopCommand command);
    void follow(const HostTransport& host);
    void buildPass(std::int64_t pass);
    void startOver();

    void captureKeys();
    Harmony readKeys();
    void rest();
    void beginRunning(bool keyHeld);
    void turnToPass(std::int64_t pass, double beatsPerSample);
    void playNotes(const Harmony& harmony);

    [[nodiscard]] double beatsPerSample(double sampleRate) const;
    [[nodiscard]] double passStart() const;
    double withinSong(double beats);

    const SynthControls& controls;
    VoicePool& pool;
    CapturedKeys& captured;
    ChopLink& link;

    ChopSettings settings;
    std::optional<HostTransport> posted;
    State state;
    ChopVoices voices;
    std::array<StruckKey, kKeySlots> struck{};
    std::array<ChopNote, kMaxChopNotes> notes{};
};

} // namespace engine
