#pragma once

namespace engine {

/// A control that moves in a straight line over a run of samples. The run's last next() arrives at the target.
template <class T> struct Ramp {
    T value;
    T step;

    Ramp(T from, T to, int samples) : value(from), step((to - from) / float(samples)) {}

    T next() { return value += step; }
};

} // namespace engine
