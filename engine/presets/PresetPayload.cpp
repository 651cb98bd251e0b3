/*
 * Packs an instrument into a compact run of bytes and rebuilds one from it. Writer and reader go
 * through the fields in the same order, and nothing marks where a field begins, so a change on one
 * side needs the same change on the other. Parameters at their defaults are left out, which is why
 * readPayload relies on an instrument that still has them. A read step that fails ends the chain.
 */
#include "engine/presets/PresetPayload.h"

#include "engine/bytes/ByteWriter.h"
#include "engine/morph/Bodies.h"
#include "engine/params/ParamTable.h"
#include "engine/params/ParamValue.h"
#include "engine/presets/PresetFile.h"
#include "engine/presets/WaveCode.h"
#include "engine/sound/Instrument.h"
#include "engine/sound/Upgrade.h"

#include <cmath>

namespace engine::pf {
namespace {

constexpr std::uint8_t kPayloadVersion = 1;
constexpr std::uint8_t kAllStepsFollow = 1; ///< else one word stands for all sixteen
constexpr std::uint8_t kLegacy = 2;
constexpr std::uint8_t kNoMorph = 0; ///< else a built-in's number plus one
constexpr std::size_t kLongestOrder = 16;

// The name alone is not enough: a recording that shares a built-in's name but differs in body or
// cells has no code, and writePayload then gives up.
std::optional<std::uint8_t> morphCode(const Imprint& imprint) {
    if (imprint.frames == 0) return kNoMorph;
    const int row = builtInNamed(imprint.name);
    if (row < 0) return std::nullopt;
    const Imprint original = builtInImprint(row);
    if (imprint.body != original.body || imprint.cells != original.cells) return std::nullopt;
    return row + 1;
}

/// A bit for each parameter that is not at its default, then the values of those.
void writeParams(ByteWriter& out, const Instrument& instrument) {
    // Parameter 10 has bit 2 of byte 1. The values follow without numbers of their own, in the
    // order of the bits, so kAllParams has to run in number order.
    std::array<std::uint8_t, (kParamCount + 7) / 8> changed{};
    Bytes values;
    for (const Param p : kAllParams) {
        const float value = instrument.value(p);
        if (value == defaultNorm(p)) continue;
        changed[index(p) / 8] |= 1 << index(p) % 8;
        if (isChoice(p))
            values.push_back(toOption<std::uint8_t>(p, value));
        else
            ByteWriter(values).put<float>(value);
    }
    out.putBytes(changed);
    out.putBytes(values);
}

bool readValue(ByteReader& in, int storedCount, Param p, Instrument& fresh) {
    if (isChoice(p)) {
        std::uint8_t option = 0;
        if (!in.get(option)) return false;
        fresh.setChoice(p, option);
        return true;
    }
    float value = 0;
    if (!in.get(value)) return false;
    // A value that is not finite is read past and the default stays; clamping would let a NaN
    // through. The stored count tells upgrade which set of parameters the value was written for.
    if (std::isfinite(value)) fresh.setValue(p, upgrade({storedCount}, p, std::clamp(value, 0.0f, 1.0f)));
    return true;
}

// The count is the writer's, not today's. With a smaller one, the parameters after it keep their
// defaults. With a larger one, a set bit for an unknown parameter fails the read, because its
// value could be one byte or four and the rest could not be found.
bool readParams(ByteReader& in, int storedCount, Instrument& fresh) {
    const auto changed = in.take((storedCount + 7) / 8);
    if (!changed) return false;
    for (int k = 0; k < storedCount; ++k) {
        const bool stored = ((*changed)[k / 8] >> k % 8 & 1) != 0;
        if (stored && !(isParam(k) && readValue(in, storedCount, Param(k), fresh))) return false;
    }
    return true;
}

void writeFlagsAndSteps(ByteWriter& out, const Instrument& instrument) {
    std::array<std::uint32_t, kSteps> words{};
    for (int k = 0; k < kSteps; ++k) words[k] = instrument.stepAt(k).word();
    // Sixteen equal steps take 5 bytes with the flags, instead of 65.
    const bool allEqual = std::ranges::count(words, words[0]) == kSteps;
    out.put<std::uint8_t>((allEqual ? 0 : kAllStepsFollow) | (instrument.legacyMode ? kLegacy : 0));
    for (int k = 0; k < (allEqual ? 1 : kSteps); ++k) out.put<std::uint32_t>(words[k]);
}

bool readFlagsAndSteps(ByteReader& in, Instrument& fresh) {
    std::uint8_t flags = 0;
    if (!in.get(flags)) return false;
    fresh.legacyMode = (flags & kLegacy) != 0;
    // Declared outside the loop so that the first word carries over to all steps when no others
    // follow.
    std::uint32_t word = 0;
    for (int k = 0; k < kSteps; ++k) {
        if ((k == 0 || (flags & kAllStepsFollow)) && !in.get(word)) return false;
        fresh.setStep(k, Step::fromWord(word));
    }
    return true;
}

/// A byte that counts the bytes after it.
std::optional<ByteSpan> takeCounted(ByteReader& in) {
    std::uint8_t count = 0;
    return in.get(count) ? in.take(count) : std::nullopt;
}

// The count is a single byte, so the caller must pass at most 255 bytes.
void putCounted(ByteWriter& out, ByteSpan bytes) {
    out.put<std::uint8_t>(bytes.size());
    out.putBytes(bytes);
}

bool readName(ByteReader& in, Instrument& fresh) {
    const auto name = takeCounted(in);
    // A name that is too long is refused, not cut.
    if (!name || name->size() > kPresetNameBytes) return false;
    fresh.setName(asText(*name));
    return true;
}

bool readOrder(ByteReader& in, Instrument& fresh) {
    const auto order = takeCounted(in);
    // All counted bytes are consumed, so the next field is found even if the order is longer than
    // what is used of it.
    if (order) fresh.setFxOrder(fillOrder(order->data(), int(std::min(order->size(), kLongestOrder))));
    return order.has_value();
}

bool readMorph(ByteReader& in, Instrument& fresh) {
    std::uint8_t code = 0;
    // The highest valid code equals kNumBuiltIns, as codes are one above the row: code 3 is row 2.
    if (!in.get(code) || code > kNumBuiltIns) return false;
    fresh.imprint.set(code == kNoMorph ? Imprint{} : builtInImprint(code - 1));
    return true;
}

} // namespace

std::optional<Bytes> writePayload(const Instrument& instrument) {
    const auto morph = morphCode(instrument.imprint.get());
    if (!morph) return std::nullopt;

    Bytes payload;
    ByteWriter out(payload);
    out.put<std::uint8_t>(kPayloadVersion);
    out.put<std::uint16_t>(kParamCount);
    putCounted(out, asBytes(instrument.name()));
    writeParams(out, instrument);
    writeFlagsAndSteps(out, instrument);
    // An oscillator without a cycle is written too, as nothing, because the reader expects an
    // entry for each slot.
    for (int osc = 0; osc < kOscillators; ++osc)
        writeWave(payload, instrument.hasCycle(osc) ? std::optional(instrument.waves[osc].cycle()) : std::nullopt);
    putCounted(out, instrument.effects.order.load());
    out.put<std::uint8_t>(*morph);
    return payload;
}

bool readPayload(ByteSpan payload, Instrument& fresh) {
    ByteReader in(payload);
    std::uint8_t version = 0;
    std::uint16_t storedCount = 0;
    // The order of these calls is the layout itself. Each one starts where the one before stopped,
    // and && keeps a later one from running after a failure.
    return in.get(version) && version == kPayloadVersion && in.get(storedCount) && readName(in, fresh) &&
           readParams(in, storedCount, fresh) && readFlagsAndSteps(in, fresh) &&
           std::ranges::all_of(fresh.waves, [&](WaveSlot& slot) { return readWave(in, slot); }) &&
           readOrder(in, fresh) && readMorph(in, fresh);
}

} // namespace engine::pf
