#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <vector>

namespace engine {

/// A delay line whose length is a power of two, so that every index wraps with a mask.
/// Only `size` allocates, and it must have been called before the line is read or written.
template <class Slot, std::size_t Headroom> class BasicLine {
public:
    /// Makes room for a delay of `length` slots and leaves the line silent. Throws std::bad_alloc.
    void size(int length) {
        const std::size_t wanted = std::bit_ceil(static_cast<std::size_t>(length) + Headroom);
        if (wanted != slots.size()) {
            slots = std::vector<Slot>(wanted);
            mask = static_cast<unsigned>(wanted - 1);
            used = false;
        }
        clear();
        position = 0;
    }

    /// Silences the line; free when nothing was written since the last time.
    void clear() {
        if (used) std::fill(slots.begin(), slots.end(), Slot{});
        used = false;
    }

    void push(const Slot& value) {
        slots[position] = value;
        position = (position + 1) & mask;
        used = true;
    }

    /// What was pushed `age` pushes ago; 1 is the newest.
    const Slot& at(int age) const { return slots[(position - static_cast<unsigned>(age)) & mask]; }

    /// The same for a fractional age, interpolated linearly.
    Slot read(float age) const {
        const int whole = static_cast<int>(age);
        const Slot newer = at(whole);
        return newer + (at(whole + 1) - newer) * (age - static_cast<float>(whole));
    }

    std::size_t capacity() const { return slots.size(); }

private:
    std::vector<Slot> slots;
    unsigned position = 0;
    unsigned mask = 0;
    bool used = false;
};

using Line = BasicLine<float, 4>;

} // namespace engine
