// The bytes of a sound, all little-endian:
//
//     header        "VNOX", version, parameter count, flags, name
//     parameters    one normalised float each
//     waves         oscillators 1 and 2
//     steps         sixteen step words
//     imprint       name, frame count, cells
//     effect order  a byte for each position
//     wave          oscillator 3
//     body          its kind, and the model unless it is a built-in one
//     phrase        the phrase player's settings, found from the end of the data
//
// Sections were added over time, so a sound may stop after any of them. Only the header and the parameters must be
// whole; a later section that does not fit takes its fallback.

#include "engine/bytes/ByteReader.h"
#include "engine/bytes/ByteWriter.h"
#include "engine/dsp/Math.h"
#include "engine/params/ParamValue.h"
#include "engine/sound/Instrument.h"
#include "engine/sound/MorphBytes.h"
#include "engine/sound/Upgrade.h"
#include "engine/sound/WaveSamples.h"

namespace engine {
namespace {

constexpr std::array<char, 4> kMagic{'V', 'N', 'O', 'X'};
constexpr std::uint32_t kMostParams = 10000;

constexpr std::uint32_t kMulticoreFlag = 1;
constexpr std::uint32_t kLegacyFlag = 2;
constexpr std::uint32_t kMapKnobsFlag = 4;
constexpr std::uint32_t kNineteenFiltersFlag = 8;

/// Sounds hold the effect order in this many bytes, and the oldest, from before the equalizer, in one fewer. A reader
/// cannot tell a longer order from the section after it, so a new effect needs a mark in the header first.
constexpr std::size_t kStoredEffects = 7;
static_assert(kEffectCount == kStoredEffects, "a longer effect order needs a mark in the sound's bytes first");

struct Header {
    std::array<char, 4> magic = kMagic;
    std::uint32_t version = 1;
    std::uint32_t count = kParamCount;
    std::uint32_t flags = 0;
    std::array<char, Instrument::kNameSize> name{};

    bool has(std::uint32_t flag) const { return (flags & flag) != 0; }
    bool legacy() const { return count <= kLastLegacyCount; }
};
static_assert(sizeof(Header) == 48 && offsetof(Header, name) == Instrument::kNameOffset);

struct StoredWave {
    std::uint32_t drawn = 0;
    WaveSamples samples{};
};
static_assert(sizeof(StoredWave) == 1028);

/// Follows the phrase settings and gives the length of them, their count included.
struct PhraseFooter {
    static constexpr std::array<char, 4> kTag{'K', 'L', 'D', '1'};
    static constexpr std::uint32_t kLongest = 4096;

    std::uint32_t length = 4 * (1 + ChopSettings::kCount);
    std::array<char, 4> tag = kTag;
};

Header headerOf(const Instrument& sound) {
    Header header;
    header.flags = kNineteenFiltersFlag | (sound.multicore() ? kMulticoreFlag : 0) |
                   (sound.legacyMode ? kLegacyFlag : 0) | (sound.mapKnobs ? kMapKnobsFlag : 0);
    sound.name().copy(header.name.data(), header.name.size());
    return header;
}

void writeWave(ByteWriter& out, const Instrument& sound, int osc) {
    out.put<StoredWave>({sound.hasCycle(osc), toSamples(sound.waves[osc].cycle())});
}

void writePhraseSettings(ByteWriter& out, const ChopSettings& settings) {
    out.put<std::uint32_t>(ChopSettings::kCount);
    for (const std::int32_t setting : settings.toInts()) out.put<std::int32_t>(setting);
    out.put<PhraseFooter>({});
}

/// Today's value of a parameter; `stored` is empty when the sound is older than the parameter.
float currentValue(const Header& header, Param param, std::optional<float> stored) {
    const StoredLists lists{static_cast<int>(header.count), header.has(kNineteenFiltersFlag)};
    if (!stored) return upgrade(lists, param, defaultNorm(param));
    if (!std::isfinite(*stored)) return defaultNorm(param);
    return upgrade(lists, param, *stored);
}

void readParams(ByteReader in, const Header& header, Instrument& sound) {
    for (const Param param : kAllParams) {
        float stored = 0;
        sound.setValue(param, currentValue(header, param, in.get(stored) ? std::optional(stored) : std::nullopt));
    }
}

/// With no cycle stored the slot keeps its samples for the wave editor, unless the oscillator would play them:
/// what is heard must not depend on the sound that was loaded before.
void readWave(ByteReader& in, Instrument& sound, int osc) {
    WaveSlot& slot = sound.waves[osc];
    StoredWave wave;
    if (in.get(wave) && wave.drawn != 0)
        slot.set(toCycle(wave.samples));
    else if (sound.playsCycle(osc))
        slot.reset();
    else
        slot.clearDrawn();
}

void readSteps(ByteReader& in, Instrument& sound) {
    std::uint32_t word = 0;
    for (int step = 0; step < kSteps && in.get(word); ++step) sound.setStep(step, Step::fromWord(word));
}

FxOrder readFxOrder(ByteReader& in, const Header& header) {
    const auto order = in.take(header.legacy() ? kStoredEffects - 1 : kStoredEffects);
    return order ? fillOrder(order->data(), static_cast<int>(order->size())) : kFxDefault;
}

ChopSettings readPhraseSettings(ByteSpan bytes) {
    PhraseFooter footer;
    ByteReader(bytes.last(sizeof footer)).get(footer);
    const ByteSpan before = bytes.first(bytes.size() - sizeof footer);
    if (footer.tag != PhraseFooter::kTag || footer.length < 4 || footer.length > PhraseFooter::kLongest ||
        footer.length > before.size())
        return {};

    std::vector<std::int32_t> numbers(footer.length / 4);
    ByteReader in(before.last(4 * numbers.size()));
    for (std::int32_t& number : numbers) in.get(number);
    return ChopSettings::fromInts(numbers.data() + 1, std::clamp(numbers[0], 0, static_cast<int>(numbers.size()) - 1));
}

} // namespace

Bytes Instrument::save() const {
    Bytes bytes;
    ByteWriter out(bytes);
    const Imprint source = imprint.get();

    out.put<Header>(headerOf(*this));
    for (const Param param : kAllParams) out.put<float>(value(param));
    writeWave(out, *this, 0);
    writeWave(out, *this, 1);
    for (int each = 0; each < kSteps; ++each) out.put<std::uint32_t>(Step::fromWord(stepWord(each)).word());
    writeImprint(out, source);
    out.put<FxOrder>(effects.order.load());
    writeWave(out, *this, 2);
    writeBody(out, source.body.get());
    writePhraseSettings(out, phrases.settings());
    return bytes;
}

bool Instrument::load(const std::uint8_t* data, std::size_t size, int* multicore, bool* knobs) {
    const ByteSpan bytes(data, size);
    ByteReader in(bytes);
    Header header;
    if (!in.get(header) || header.magic != kMagic || header.count > kMostParams) return false;
    const auto params = in.take(header.count * sizeof(float));
    if (!params) return false;

    keepName({header.name.data(), header.name.size()});
    readParams(ByteReader(*params), header, *this);
    readWave(in, *this, 0);
    readWave(in, *this, 1);
    readSteps(in, *this);
    Imprint source = readImprint(in);
    setFxOrder(readFxOrder(in, header));
    readWave(in, *this, 2);
    if (source.frames > 0) {
        source.body = readBody(in, source);
        imprint.set(source);
    }
    legacyMode = header.legacy() || header.has(kLegacyFlag);

    if (multicore) *multicore = header.has(kMulticoreFlag);
    if (knobs) {
        *knobs = header.has(kMapKnobsFlag);
        phrases.publish(readPhraseSettings(bytes));
    }
    flushSoon(); // nothing the old sound left in the tails, not even a value that is no number, outlives it
    ++changeCount;
    return true;
}

} // namespace engine
