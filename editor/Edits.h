// The road every change of the sound takes, and the way back.
//
// A single value goes to the host as a gesture, and the host stores it in the instrument. A whole sound is loaded into
// the instrument first, and each parameter that it moved is then reported the same way. Undo keeps whole sounds, so a
// command takes one snapshot and may then change anything.
#pragma once

#include "editor/layout/Mirror.h"
#include "engine/bytes/Bytes.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

class PanelHost;

namespace engine {
class Instrument;
}

namespace editor {

class Surface;

/// Names one undo step, so that its taker can withdraw it and no other.
enum class SnapshotId : std::uint32_t { None };

/// Presets and pasted sounds leave the mod wheel's target to the player; undo and the generator do not.
enum class ModWheel : std::uint8_t { FromSound, Keep };

class Edits {
public:
    static constexpr std::size_t kUndoDepth = 100;
    static constexpr int kCoalesceMilliseconds = 900;

    /// `reorder` brings the layout up to date with a sound that was just loaded.
    Edits(PanelHost& host, engine::Instrument& instrument, Surface& surface, std::function<void()> reorder);

    /// Starts an undo step with the sound as it is now, and forgets what could be redone.
    SnapshotId snapshot();
    /// Withdraws a step that came to nothing, if it is still the newest.
    void discard(SnapshotId step);
    /// The same, when the sound is still the one the step holds: a press that moved nothing is no step to undo.
    void discardIfUnchanged(SnapshotId step);
    SnapshotId newestSnapshot() const { return undoStack.empty() ? SnapshotId::None : undoStack.back().id; }
    /// While set no snapshots are taken: all the sounds tried in one visit to the browser share a step.
    void setBrowseQuiet(bool quiet) { browseQuiet = quiet; }

    /// One undoable change. A run of quick changes to one parameter shares a step; one that leaves the sound as it
    /// was starts none.
    void once(Param param, float value);
    /// The same for a choice of two: takes the other one.
    void flip(Param param);
    /// One whole host gesture, inside a step that the caller has started.
    void bare(Param param, float value);

    /// A drag: begin(), any number of setParam(), end().
    void begin(Param param);
    void setParam(Param param, float value);
    void end(Param param);

    /// Giving the delay a free time means wanting it.
    void freeTime();

    /// Loads a whole sound and reports it. False, with nothing changed, when the bytes are not a sound.
    bool apply(engine::ByteSpan bytes, ModWheel modWheel);
    /// The same as an undo step of its own. A sound that does not load leaves undo and redo alone.
    bool load(engine::ByteSpan bytes, ModWheel modWheel);
    /// Tells the host of every parameter that was changed in the instrument directly.
    void reportSince(const ParamValues& before);
    /// The last step of loading a sound by other means: brings the layout, the host and the picture up to date.
    void soundReplaced();

    void undo() { travel(undoStack, redoStack); }
    void redo() { travel(redoStack, undoStack); }
    std::size_t undoDepth() const { return undoStack.size(); }
    std::size_t redoDepth() const { return redoStack.size(); }

    /// True in the polls that a change makes on its way. They must not start loading another sound.
    bool changing() const { return polling > 0; }

private:
    struct Snapshot {
        engine::Bytes sound;
        SnapshotId id;
    };
    using Stack = std::deque<Snapshot>;

    Snapshot named(engine::Bytes sound);
    SnapshotId push(engine::Bytes sound);
    void travel(Stack& from, Stack& to);

    PanelHost& host;
    engine::Instrument& instrument;
    Surface& surface;
    std::function<void()> reorder;

    Stack undoStack, redoStack; ///< newest last
    std::uint32_t snapshotsTaken = 0;
    bool browseQuiet = false;
    std::optional<Param> lastParam;
    int lastEditTime = 0;
    int polling = 0;
};

} // namespace editor
