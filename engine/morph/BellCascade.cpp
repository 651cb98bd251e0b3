/*
 * Works out the coefficients that make a chain of overlapping bell filters meet a set of wanted
 * levels. `solve` measures how far each bell reaches into each band and inverts that matrix; `aim`
 * runs the levels through the inverse and leaves a step per sample for `process` to add. Until
 * `solve` has run the inverse is all zero and the gains come out flat. `process` adds its steps on
 * each call, so once the `samples` given to `aim` are over, another `aim` must follow or the
 * coefficients run past their targets.
 */
#include "engine/morph/BellCascade.h"

#include "engine/dsp/Math.h"

#include <bit>
#include <complex>

namespace engine {

namespace {

constexpr double kHighestCentre = 0.44; // of the sample rate
constexpr float kQuality = 3;
constexpr float kDeepestCut = -6; // log2 amplitude
constexpr float kHighestBoost = 4;

using Row = std::array<double, kNumBands>;
using Matrix = std::array<Row, kNumBands>;

/// Gauss-Jordan elimination with partial pivoting, on the first `size` rows and columns. The rest comes out 0.
Matrix inverted(Matrix matrix, int size) {
    Matrix inverse{};
    for (int i = 0; i < size; ++i) inverse[i][i] = 1;
    for (int column = 0; column < size; ++column) {
        int best = column;
        for (int row = column + 1; row < size; ++row)
            if (std::abs(matrix[row][column]) > std::abs(matrix[best][column])) best = row;
        std::swap(matrix[column], matrix[best]);
        std::swap(inverse[column], inverse[best]);

        const double pivot = matrix[column][column];
        for (double& value : matrix[column]) value /= pivot;
        for (double& value : inverse[column]) value /= pivot;
        for (int row = 0; row < size; ++row) {
            // A copy, because the loop below overwrites this entry; 0 leaves the pivot row as it
            // is.
            const double factor = row == column ? 0 : matrix[row][column];
            for (int i = 0; i < size; ++i) {
                matrix[row][i] -= factor * matrix[column][i];
                inverse[row][i] -= factor * inverse[column][i];
            }
        }
    }
    return inverse;
}

/// The share of a 12 dB bell's gain that is left at `ratio` times its centre.
double skirt(double ratio) {
    // At ratio 1 the fraction is 0.5 * 6 = 3, so the magnitude is 4, its log2 is 2 and the share
    // is 1. The 0.5 and 1/6 are the boost and damping that `aim` gives a bell of gain 2.
    const std::complex<double> s(0, ratio);
    return 0.5 * std::log2(std::abs(1.0 + 0.5 * s / (s * s + s / 6.0 + 1.0)));
}

/// 2^x for the bells' gains, -3 <= x <= 2, to within a few units of the last place: four at once.
Float4 exp2Lanes(Float4 x) {
    // For x = -1.3, `whole` is -1 and f is -0.3 ln 2; the exponent bits then supply the factor
    // 0.5.
    const Int4 whole = toInt(x + 64.5f) - 64; // nearest, for x above -64
    const Float4 f = (x - toFloat(whole)) * 0.693147181f;
    Float4 power = splat(1.0f / 5040);
    for (const float c : {1.0f / 720, 1.0f / 120, 1.0f / 24, 1.0f / 6, 0.5f, 1.0f, 1.0f}) power = power * f + c;
    return power * std::bit_cast<Float4>((whole + 127) << 23);
}

/// At low rates the top bells pile up under the Nyquist frequency, where no solution can tell them apart.
int distinctBands(double rate) {
    // The first band beyond the limit is counted too. At 16 kHz the limit is 6720 Hz: band 20 near
    // 5880 Hz passes, band 21 near 7240 Hz ends the loop, and 22 bands are solved.
    int bands = 1;
    while (bands < kNumBands && bandCentre(bands - 1) <= 0.42 * rate) ++bands;
    return bands;
}

} // namespace

void BellCascade::solve(double rate) {
    sampleRate = rate;
    placeBells(0);
    Matrix interaction{};
    for (int band = 0; band < kNumBands; ++band)
        for (int bell = 0; bell < kNumBands; ++bell)
            interaction[band][bell] = skirt(static_cast<double>(warped[band]) / warped[bell]);

    const Matrix inverse = inverted(interaction, distinctBands(rate));
    // Stored transposed, so that `gainsFor` can load one band's share of four neighbouring bells
    // at once.
    for (int band = 0; band < kNumBands; ++band)
        for (int bell = 0; bell < kNumBands; ++bell) unmix[band][bell] = static_cast<float>(inverse[bell][band]);
}

void BellCascade::clear() {
    pairs = {};
    carried = Float4{};
    tuned = false;
}

void BellCascade::placeBells(float semitones) {
    static const BandLevels centres = [] {
        BandLevels hz{};
        for (int band = 0; band < kNumBands; ++band) hz[band] = bandCentre(band);
        return hz;
    }();
    placedShift = semitones;
    const double scale = std::exp2(semitones / 12) / sampleRate;
    // Centres stop short of half the rate, where the tangent would run to infinity and then turn
    // negative.
    for (int band = 0; band < kNumBands; ++band)
        warped[band] = static_cast<float>(std::tan(kPi * std::min(kHighestCentre, centres[band] * scale)));
}

BandLevels BellCascade::gainsFor(const BandLevels& levels) const {
    BandLevels gains{};
    for (int bell = 0; bell < kNumBands; bell += 4) {
        Float4 gain{};
        for (int band = 0; band < kNumBands; ++band) gain += levels[band] * load4(&unmix[band][bell]);
        store4(&gains[bell], clamp(gain, kDeepestCut, kHighestBoost));
    }
    return gains;
}

void BellCascade::aim(const BandLevels& levels, float semitones, int samples) {
    if (semitones != placedShift) placeBells(semitones);
    BandLevels rootGains = gainsFor(levels);
    for (int bell = 0; bell < kNumBands; bell += 4) store4(&rootGains[bell], exp2Lanes(0.5f * load4(&rootGains[bell])));

    const float perSample = 1 / static_cast<float>(samples);
    for (int k = 0; k < kPairs; ++k) {
        const auto lanes = [k](const BandLevels& of) { return Float4{of[k], of[k], of[k + kPairs], of[k + kPairs]}; };
        const Float4 g = lanes(warped);
        const Float4 root = lanes(rootGains);
        // The damping falls as the gain rises, which makes a cut the exact mirror of the equal
        // boost.
        const Float4 damping = 1 / (kQuality * root);
        const Float4 a1 = 1 / (1 + g * (g + damping));
        const Coefficients target{a1, g * a1, g * (g * a1), damping * (root * root - 1)};

        Coefficients& now = pairs[k].now;
        // The boost stays 0 here, so a cleared bell takes its centre at once and only its gain
        // glides in.
        if (!tuned) now = {.a1 = target.a1, .a2 = target.a2, .a3 = target.a3};
        pairs[k].step = {(target.a1 - now.a1) * perSample, (target.a2 - now.a2) * perSample,
                         (target.a3 - now.a3) * perSample, (target.boost - now.boost) * perSample};
    }
    tuned = true;
}

} // namespace engine
