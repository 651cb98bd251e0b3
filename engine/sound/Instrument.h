#pragma once

#include "engine/sound/KeyMask.h"
#include "engine/synth/Synth.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A complete sound and the synthesizer that plays it. Sounds can be saved, loaded and renamed from any
/// thread while blocks are rendering. Too large for a stack: make it with std::make_unique.
class Instrument : public Synth {
public:
    /// Where the name stands in the bytes of a sound, and its room with the terminator.
    static constexpr std::size_t kNameOffset = 16;
    static constexpr std::size_t kNameSize = 32;

    Instrument();

    std::string name() const;
    /// Keeps at most 31 bytes, and none after a zero. A longer name is cut where a character begins, so that no half
    /// character reaches the sound's bytes or its text line.
    void setName(std::string_view text);

    /// Whether the oscillator's Wave is Drawn.
    bool playsCycle(int osc) const;
    /// Whether its slot's cycle belongs to this sound: it was drawn for it, or left by an earlier one and is heard.
    bool hasCycle(int osc) const;

    std::vector<std::uint8_t> save() const;

    /// Refuses a damaged header or parameter block, and then changes nothing; the later sections apply as
    /// far as the data reaches. Only the host's project passes `multicore` and `knobs`, which receive the
    /// stored switches; the phrase settings are restored only when `knobs` is given.
    bool load(const std::uint8_t* data, std::size_t size, int* multicore = nullptr, bool* knobs = nullptr);
    bool load(std::span<const std::uint8_t> bytes) { return load(bytes.data(), bytes.size()); }

    /// A row of kPresets: its parameters, and its steps, effect order, imprint, wave and name.
    void loadPreset(int row);
    void loadPresetExtras(int row);
    /// A row's wave column: a factory wave for oscillators 1 and 2, or 0 to leave theirs.
    void loadPresetWave(int wave);

    /// Loads the factory sound `direction` places on in browse order and answers its row.
    int step(int direction);

    /// Every row but "Init", in browse order.
    static const std::vector<int>& presetOrder();

    std::atomic<int> changeCount = 0;   ///< rises whenever the sound is replaced; the editor polls it
    std::atomic<bool> mapKnobs = false; ///< controller knobs move parameters in this project
    KeyMask keysDown;
    std::atomic<int> pendingStep = 0;     ///< preset steps asked for by MIDI, taken by exchange with 0
    std::atomic<bool> editorOpen = false; ///< while set, the editor takes the pending steps

private:
    /// The name as the bytes of a sound hold it: its first 31 bytes up to a zero, just as they are.
    void keepName(std::string_view stored);

    mutable std::mutex nameMutex; ///< held only to copy the name
    std::array<char, kNameSize> nameBytes{};
};

} // namespace engine
