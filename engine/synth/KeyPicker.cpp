#include "engine/synth/KeyPicker.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kOctave = 1200.0f;

std::uint32_t newestOf(const HeldKeys& keys) {
    return std::ranges::max(keys.list(), {}, &HeldKey::serial).serial;
}

// A step that Fit Chord answers with a chord tone takes no part in the walk through the keys.
bool walks(const Step& step, const Patch& patch) {
    return !patch.isOn(Param::SequencerFitChord) || step.semitones % 12 == 0;
}

// When one pass of the pattern reaches every key, each pass can play the same line.
bool passCoversKeys(const HeldKeys& keys, const Patch& patch, int length) {
    const auto plays = [&patch](const Step& step) { return step.on && walks(step, patch); };
    return std::count_if(patch.steps.begin(), patch.steps.begin() + length, plays) >= keys.count;
}

bool formsChord(const HeldKeys& keys) {
    return std::ranges::any_of(keys.list(), [&keys](const HeldKey& key) {
        const float octaves = (key.pitch - keys[0].pitch) / kOctave;
        return std::abs(octaves - std::round(octaves)) > 0.025f;
    });
}

// The held tone, in any octave, nearest to `interval` above the lowest key. A tie goes the way the interval points.
KeyPicker::Pick nearestChordTone(const HeldKeys& keys, float interval) {
    constexpr float kTieCents = 1.0f;
    const float target = keys[0].pitch + interval;
    KeyPicker::Pick best{keys[0], 0.0f};
    float bestDistance = 1e9f;
    for (const HeldKey& key : keys.list()) {
        const float octave = std::round((target - key.pitch) / kOctave);
        for (const float shift : {(octave - 1.0f) * kOctave, octave * kOctave, (octave + 1.0f) * kOctave}) {
            const float miss = key.pitch + shift - target;
            const float allowance = miss * interval > 0.0f ? kTieCents : -kTieCents;
            if (std::abs(miss) >= bestDistance + allowance) continue;
            bestDistance = std::abs(miss);
            best = {key, shift};
        }
    }
    return best;
}

} // namespace

KeyPicker::Pick KeyPicker::pick(const HeldKeys& keys, const Patch& patch, int step, int length, Rng& rng) {
    const float cents = 100.0f * static_cast<float>(patch.steps[step].semitones);
    int index = 0;
    if (keys.count > 1) {
        if (!walks(patch.steps[step], patch))
            return formsChord(keys) ? nearestChordTone(keys, cents) : Pick{keys[0], cents};

        const auto order = patch.choice<SequencerKeys>(Param::SequencerKeys);
        const bool ordered = order != SequencerKeys::Random && order != SequencerKeys::LastKey;
        if (step == 0 && ordered && passCoversKeys(keys, patch, length)) startOver();
        const std::optional<int> added = addedToSingleKey(keys);
        index = added ? *added : walk(keys, order, rng);
    }
    newestSerial = newestOf(keys);
    last = keys[index];
    return {keys[index], cents};
}

bool KeyPicker::seesNewKey(const HeldKeys& keys) const {
    return newestOf(keys) > newestSerial;
}

// A key added to a single held key plays at once, whatever the order.
std::optional<int> KeyPicker::addedToSingleKey(const HeldKeys& keys) const {
    if (keys.count != 2 || newestSerial == 0) return std::nullopt;
    const bool lowerIsNew = keys[0].serial > newestSerial;
    const bool upperIsNew = keys[1].serial > newestSerial;
    if (lowerIsNew == upperIsNew) return std::nullopt;
    return upperIsNew ? 1 : 0;
}

int KeyPicker::walk(const HeldKeys& keys, SequencerKeys order, Rng& rng) {
    switch (order) {
    case SequencerKeys::Down: return (nextLower(keys) + keys.count) % keys.count;
    case SequencerKeys::UpDown: return bounce(keys);
    case SequencerKeys::AsPlayed: return nextPlayed(keys);
    case SequencerKeys::Random: {
        const float place = static_cast<float>(keys.count) * (0.5f * rng.bipolar() + 0.5f);
        const int index = std::min(static_cast<int>(place), keys.count - 1);
        return index == indexOfLast(keys) ? (index + 1) % keys.count : index;
    }
    case SequencerKeys::Up:
    case SequencerKeys::LastKey: return nextHigher(keys) % keys.count;
    }
    return nextHigher(keys) % keys.count;
}

// Up and down without repeating the end keys.
int KeyPicker::bounce(const HeldKeys& keys) {
    const int higher = nextHigher(keys);
    const int lower = nextLower(keys);
    rising = !last || (rising ? higher < keys.count : lower < 0);
    return std::clamp(rising ? higher : lower, 0, keys.count - 1);
}

int KeyPicker::indexOfLast(const HeldKeys& keys) const {
    for (int i = 0; last && i < keys.count; ++i)
        if (keys[i].serial == last->serial) return i;
    return -1;
}

// -1 when there is none. If the last key has been let go, the walk goes on from where its pitch was.
int KeyPicker::nextLower(const HeldKeys& keys) const {
    if (!last) return -1;
    if (const int index = indexOfLast(keys); index >= 0) return index - 1;
    const auto below = [pitch = last->pitch](const HeldKey& key) { return key.pitch < pitch; };
    return static_cast<int>(std::ranges::count_if(keys.list(), below)) - 1;
}

// The number of keys when there is none.
int KeyPicker::nextHigher(const HeldKeys& keys) const {
    if (!last) return 0;
    if (const int index = indexOfLast(keys); index >= 0) return index + 1;
    const auto notAbove = [pitch = last->pitch](const HeldKey& key) { return key.pitch <= pitch; };
    return static_cast<int>(std::ranges::count_if(keys.list(), notAbove));
}

int KeyPicker::nextPlayed(const HeldKeys& keys) const {
    const std::uint32_t played = last ? last->serial : 0;
    const auto turn = [played](const HeldKey& key) { return std::pair(key.serial <= played, key.serial); };
    return static_cast<int>(std::ranges::min_element(keys.list(), {}, turn) - keys.list().begin());
}

} // namespace engine
