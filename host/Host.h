#pragma once

#include "engine/synth/VoiceInput.h"
#include "host/Module.h"
#include "host/RollPlayer.h"

#include <array>
#include <atomic>
#include <functional>
#include <span>
#include <vector>

namespace host {

/// One instrument channel: a plugin instance with its notes and a transport.
///
/// `render`, the note calls and `midi` belong to one thread at a time, the mixing thread, and allocate
/// nothing. The transport may be set from any thread. Everything else belongs to the main thread.
class Host : public TFruityPlugHost {
public:
    /// When a voice the plugin has finished with is killed: inside EndVoice, or before the next block.
    enum class Kill { AtOnce, Later };

    explicit Host(Kill when = Kill::AtOnce) : killTime(when) {}
    virtual ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    void load(Factory create);
    void unload();
    TFruityPlug& plugin() const { return *instance; }
    std::intptr_t send(sdk::PluginMessage message, std::intptr_t index = 0, std::intptr_t value = 0);

    /// Not while blocks are rendering.
    void setSampleRate(int rate);
    int sampleRate() const { return framesPerSecond; }

    void setTempo(double beatsPerMinute);
    double tempo() const { return bpm; }
    /// Playing always starts from the top of the song, with the piano roll's notes; stopping ends them.
    void setPlaying(bool on);
    bool playing() const { return running; }

    /// Answers the new voice's tag, or 0 when the plugin did not take the note.
    TVoiceTag noteOn(int key, float velocity = engine::kHostVelocity, float pan = 0);
    void noteOff(int key);
    void bend(float cents);
    /// Notes and bend become voices; controllers and program changes go to the plugin as they are.
    void midi(sdk::MidiMessage message);
    /// Moves through the factory sounds with program changes. The editor must be closed.
    void stepPresets(int steps);

    /// Adds the next block to interleaved stereo frames. While the song runs, the piano roll's notes start and end on
    /// the frame nearest to their time.
    void render(std::span<float> frames);

    std::vector<std::uint8_t> saveState();
    /// False when the plugin refused the bytes.
    bool loadState(std::vector<std::uint8_t> state);

    /// Opens the editor inside a native view and answers the editor's own view.
    void* openEditor(void* parent);
    void closeEditor();
    /// To be called some tens of times a second. Passes on the hint of the last value a person changed since the last
    /// call, from the editor or by MIDI, or an empty one when the sound was replaced in the meantime.
    void idle();

    /// What the plugin last wrote into the piano roll, in kTicksPerQuarter. It plays from the next start of the song.
    const std::vector<sdk::RollNote>& pianoRoll() const { return roll; }

    std::function<void()> onEditorResized;
    std::function<void(const char*)> onHint; ///< from idle
    std::function<void()> onPianoRoll;

    // What the plugin calls.
    std::intptr_t Dispatcher(TPluginTag sender, sdk::HostMessage message, std::intptr_t index,
                             std::intptr_t value) override;
    void OnParamChanged(TPluginTag, int, int) override {}
    void OnHint(TPluginTag sender, const char* text) override;
    void EndVoice(TVoiceTag tag, int killHandle) override;
    void ComputeGains(float& left, float& right, float pan, float volume) override;
    void LockMix() override {} ///< a single channel shares its buffer with nobody
    void UnlockMix() override {}

private:
    struct Voice {
        TVoiceParams params;
        TVoiceTag tag = 0; ///< 0 while the record is free
        TVoiceHandle handle = sdk::kNoVoice;
        int key = 0;
        bool released = false;
        bool ended = false;
    };

    void kill(Voice& voice);
    void release(TVoiceTag tag);
    void changeProgram(int direction);
    void restartSong();
    int playRoll(double beatsPerFrame, int most);
    void play(const RollPlayer::Event& event);

    const Kill killTime;
    TFruityPlug* instance = nullptr;
    int framesPerSecond = 44100;
    bool multicoreAnnounced = false;

    std::atomic<double> bpm = 120;
    std::atomic<bool> running = false;
    std::atomic<bool> rewind = false;
    double songBeats = 0;

    std::vector<sdk::RollNote> roll;
    RollPlayer rollPlayer;

    // A plugin tells the host of every parameter that a loaded sound changed, with its hint, and then that its state
    // changed; so hints that arrive together with a new state are no person's doing. The last one is held in place,
    // since a plugin may show a hint from a call that must not allocate.
    std::array<char, 256> heldHint{};
    bool hintHeld = false;
    bool stateChanged = false;

    std::array<Voice, 128> voices;
    TVoiceTag lastTag = 0;
    float bendCents = 0;
    int program = 0;
};

} // namespace host
