#pragma once

#include "engine/phrases/Chop.h"

#include <atomic>
#include <cstdint>
#include <optional>

namespace engine {

/// The phrase player's own transport, which plays without any key held.
enum class ChopDeck : std::uint8_t { Stopped, Playing, Paused };
enum class ChopCommand : std::uint8_t { None, Stop, Play, Pause };

/// Where the editor and the phrase player meet.
///
/// Settings are too large for one atomic, so they sit behind a one-byte lock. Other threads spin on it; the
/// audio thread only tries it, and picks the change up a render call later if it was busy.
class ChopLink {
public:
    /// Hands over new settings, and with them a press of a transport button.
    void publish(const ChopSettings& settings, ChopCommand command = ChopCommand::None);

    /// The settings last published.
    [[nodiscard]] ChopSettings settings() const;

    /// Asks for the phrase to start over, unless it follows the host's song position.
    void requestRestart() { restart.store(true); }

    [[nodiscard]] ChopDeck deck() const { return shownDeck.load(); }

    /// Beats into the current pass; -1 while nothing plays.
    [[nodiscard]] float playhead() const { return shownPlayhead.load(); }

private:
    friend class ChopPlayer;

    struct Change {
        ChopSettings settings;
        ChopCommand command = ChopCommand::None;
    };

    [[nodiscard]] bool hasChange() const { return changes.load() != taken; }
    std::optional<Change> tryTake();
    void spinForLock() const;

    mutable std::atomic<bool> locked{false};
    Change shared;
    std::atomic<std::uint32_t> changes{0};
    std::uint32_t taken = 0; ///< audio thread only
    std::atomic<bool> restart{false};
    std::atomic<ChopDeck> shownDeck{ChopDeck::Stopped};
    std::atomic<float> shownPlayhead{-1};
};

} // namespace engine
