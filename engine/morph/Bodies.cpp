/*
 * Turns the packed tables of the built-in sources into imprints and bodies. An imprint's cells are
 * decoded afresh on each call, while a body is unpacked and calibrated once, under a lock, and
 * then shared. Because a filled slot keeps its object, a body's address is enough to find its row
 * again.
 */
#include "engine/morph/Bodies.h"

#include "engine/morph/Packed.h"

#include <algorithm>
#include <mutex>

namespace engine {

namespace {

// Held through unpacking and calibration, so a second caller waits for the body instead of
// building another; a lookup by address can wait as long.
std::mutex unpacking;
std::array<std::shared_ptr<const BodyModel>, kNumBuiltIns> unpacked; // filled on demand, never replaced

/// The value of each character of an alphabet.
constexpr std::array<std::uint8_t, 256> digitValues(std::string_view alphabet) {
    // Characters outside the alphabet keep the value 0, the same as its first digit.
    std::array<std::uint8_t, 256> values{};
    for (std::size_t digit = 0; digit < alphabet.size(); ++digit)
        values[static_cast<std::uint8_t>(alphabet[digit])] = static_cast<std::uint8_t>(digit);
    return values;
}

// Each group of characters is one number, most significant digit first, and must fit in 32 bits.
// Its bytes are written from the last to the first, so the high byte comes first in `strike`.
void unpackStrike(std::string_view text, std::span<std::uint8_t> strike) {
    static constexpr auto kValues = digitValues(kStrikeDigits);
    for (std::size_t group = 0; group < strike.size() / kBytesPerGroup; ++group) {
        std::uint32_t word = 0;
        for (const char digit : text.substr(group * kDigitsPerGroup, kDigitsPerGroup))
            word = word * std::uint32_t{kStrikeDigits.size()} + kValues[static_cast<std::uint8_t>(digit)];
        for (int byte = kBytesPerGroup - 1; byte >= 0; --byte, word >>= 8)
            strike[group * kBytesPerGroup + byte] = static_cast<std::uint8_t>(word);
    }
}

BodyModel unpackBody(const PackedBody& packed) {
    BodyModel model{.modes = packed.modes,
                    .tonalShare = packed.tonalShare,
                    .attackLevel = packed.attackLevel,
                    .lateLevel = packed.lateLevel,
                    .residualPeak = packed.residualPeak,
                    .residualDecay = packed.residualDecay,
                    .refPitch = packed.refPitch};
    // The values lie end to end: all ratios, all amplitudes, all decays, then the band levels if
    // the body is tonal. With 10 modes the amplitudes start at index 10, the decays at 20 and the
    // bands at 30.
    std::span<const float> values = packed.values;
    for (BodyModel::PerMode* column : {&model.ratio, &model.amp, &model.decay}) {
        std::ranges::copy(values.first(model.modes), column->begin());
        values = values.subspan(model.modes);
    }
    if (model.tonal()) std::ranges::copy(values.first(kNumBands), model.band.begin());
    unpackStrike(packed.strikeText, model.strike);
    // Comes last because it plays the finished model.
    calibrate(model);
    return model;
}

/// The stored frames, with the mean of its neighbours between every two.
std::vector<std::uint8_t> unpackCells(const BuiltInRow& row) {
    static constexpr auto kValues = digitValues(kFrameDigits);
    const auto stored = [&](int frame, int band) {
        return cellOfDigit(kValues[static_cast<std::uint8_t>(row.frameText[frame * kNumBands + band])]);
    };
    std::vector<std::uint8_t> cells;
    // Three stored frames give five. Frame 3 is the mean of stored frames 1 and 2; frame 2
    // averages stored frame 1 with itself and so keeps it.
    for (int frame = 0; frame < 2 * row.storedFrames - 1; ++frame)
        for (int band = 0; band < kNumBands; ++band)
            cells.push_back(static_cast<std::uint8_t>((stored(frame / 2, band) + stored((frame + 1) / 2, band)) / 2));
    return cells;
}

} // namespace

Imprint builtInImprint(int row) {
    Imprint imprint;
    imprint.setName(kBuiltIns[row].name);
    imprint.cells = unpackCells(kBuiltIns[row]);
    imprint.frames = static_cast<int>(imprint.cells.size() / kNumBands);
    imprint.body = builtInBody(row);
    return imprint;
}

std::shared_ptr<const BodyModel> builtInBody(int row) {
    if (row < 0 || row >= kNumBuiltIns) return nullptr;
    const std::scoped_lock lock(unpacking);
    if (!unpacked[row]) unpacked[row] = std::make_shared<const BodyModel>(unpackBody(kPacked[row]));
    return unpacked[row];
}

int builtInBodyIndex(const BodyModel* body) {
    // Without this, null would match the first slot that is still empty.
    if (!body) return -1;
    const std::scoped_lock lock(unpacking);
    for (int row = 0; row < kNumBuiltIns; ++row)
        if (unpacked[row].get() == body) return row;
    return -1;
}

} // namespace engine
