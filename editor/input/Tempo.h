// The ways of setting a stand-alone host's tempo: dragged, wheeled, tapped or typed.
#pragma once

#include "editor/Context.h"

#include <deque>

namespace editor {

class Tempo {
public:
    explicit Tempo(Context base) : context(base) {}

    /// Rounds to whole or tenth beats per minute, and keeps within 20 to 300.
    void set(double bpm, bool tenths);

    /// The tempo follows the mean beat of the last few taps.
    void tap();
    void askTempo(const Box& over);

    /// The host's tempo to one decimal, without a trailing zero.
    std::wstring text() const;

private:
    void typed(const std::wstring& text);

    Context context;
    std::deque<int> taps; ///< in ticks
};

} // namespace editor
