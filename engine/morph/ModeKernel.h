#pragma once

// The mode bank's two loops, on four or eight modes a register. This header is compiled once for each instruction
// set, so it holds nothing but templates on the lane type. Every lane does the same arithmetic in either width; only
// the order in which the modes' outputs are summed differs.

#include "engine/core/Sizes.h"
#include "engine/dsp/Math.h"
#include "engine/morph/ModeBank.h"

#include <array>
#include <cstring>
#include <utility>

namespace engine {

template <class Lanes> class ModeKernel {
public:
    /// The coefficients of every mode in use, from `inputs`.
    static void tune(ModeLanes& lanes, const ModeInputs& inputs, int modes) {
        if (modes > 0) tuneSome((modes + kWidth - 1) / kWidth, lanes, inputs);
    }

    /// Turns every mode in use by one sample for each of `out.size` samples, and adds their sound to `out`.
    template <bool Pulsed>
    static void ring(ModeLanes& lanes, int modes, const float* drive, const float* pulse, StereoSpan out) {
        if (modes > 0) ringSome<Pulsed>((modes + kWidth - 1) / kWidth, lanes, drive, pulse, out);
    }

private:
    static constexpr int kWidth = sizeof(Lanes) / sizeof(float);
    static constexpr float kShortestRing = 0.012f;
    using Mask = decltype(Lanes{} < Lanes{});

    template <int kGroups = BodyModel::kMaxModes / kWidth>
    static void tuneSome(int groups, ModeLanes& lanes, const ModeInputs& inputs) {
        if constexpr (kGroups > 1)
            if (groups < kGroups) return tuneSome<kGroups - 1>(groups, lanes, inputs);
        tuneGroups<kGroups>(lanes, inputs);
    }

    /// All groups take each step of the series together: each is a long chain, and they are independent.
    template <int kGroups> static void tuneGroups(ModeLanes& lanes, const ModeInputs& inputs) {
        std::array<Lanes, kGroups> cosine;
        std::array<Lanes, kGroups> sine;
        std::array<Lanes, kGroups> angle;
        std::array<Lanes, kGroups> squared;
        std::array<Mask, kGroups> leftHalf;
#pragma GCC unroll 8
        for (int group = 0; group < kGroups; ++group) {
            const Lanes cycles = load(&(*inputs.ratio)[group * kWidth]) * inputs.cyclesPerRatio;
            startTurn(cycles, leftHalf[group], angle[group]);
            squared[group] = angle[group] * angle[group];
            cosine[group] = sine[group] = splat(1);
        }
        // Cosine and sine of the angle. A mode's decay hides in the seventh digit of their radius, so the series
        // run to the precision of a float.
#pragma GCC unroll 6
        for (int n = 12; n > 0; n -= 2) {
#pragma GCC unroll 8
            for (int group = 0; group < kGroups; ++group) {
                cosine[group] = 1 - squared[group] * (1 / float(n * (n - 1))) * cosine[group];
                sine[group] = 1 - squared[group] * (1 / float(n * (n + 1))) * sine[group];
            }
        }

        const Lanes driveScale = splat(inputs.driveScale);
#pragma GCC unroll 8
        for (int group = 0; group < kGroups; ++group) {
            const int first = group * kWidth;
            const auto at = [first](const BodyModel::PerMode& values) { return load(&values[first]); };
            const Lanes ratio = at(*inputs.ratio);
            const Lanes cycles = ratio * inputs.cyclesPerRatio;
            const Lanes seconds =
                max(min(at(*inputs.ringTime) * inputs.lowNotesLonger, splat(inputs.release)), splat(kShortestRing));
            const Lanes loss = lossOf(kLog60Db / (seconds * inputs.rate));
            const Lanes belowNyquist = clamp((0.47f - cycles) * (1 / 0.05f), 0, 1);
            const Lanes strength = at(*inputs.weight) * belowNyquist;
            const Lanes turnCosine = leftHalf[group] ? -cosine[group] : cosine[group];
            const Lanes turnSine = sine[group] * angle[group];
            const Lanes toLeft = load(&lanes.toLeft[first]);

            store(&lanes.cosine[first], turnCosine - loss * turnCosine);
            store(&lanes.sine[first], turnSine - loss * turnSine);
            // A saw's harmonics fall as one over their number; the ratio makes up for it.
            store(&lanes.driveGain[first], loss * strength * clamp(ratio, 0.5f, 14) * driveScale * toLeft);
            store(&lanes.pulseToIm[first], strength * at(*inputs.phaseCosine) * toLeft);
            store(&lanes.pulseToRe[first], strength * at(*inputs.phaseSine) * toLeft);
        }
    }

    /// Rings the first `groups` groups of `kWidth` modes, choosing the loop that was unrolled for that many.
    template <bool Pulsed, int kGroups = BodyModel::kMaxModes / kWidth>
    static void ringSome(int groups, ModeLanes& lanes, const float* drive, const float* pulse, StereoSpan out) {
        if constexpr (kGroups > 1)
            if (groups < kGroups) return ringSome<Pulsed, kGroups - 1>(groups, lanes, drive, pulse, out);
        ringGroups<Pulsed, kGroups>(lanes, drive, pulse, out);
    }

    /// The states stay in registers for the whole chunk, so that each sample's turn waits for no memory, and the
    /// modes' outputs are summed across the lanes only afterwards, where no sample waits for another.
    template <bool Pulsed, int kGroups>
    static void ringGroups(ModeLanes& lanes, const float* drive, const float* pulse, StereoSpan out) {
        std::array<Lanes, kGroups> re;
        std::array<Lanes, kGroups> im;
        for (int group = 0; group < kGroups; ++group) {
            re[group] = load(&lanes.re[group * kWidth]);
            im[group] = load(&lanes.im[group * kWidth]);
        }
        std::array<Lanes, kChunkSamples> left;
        std::array<Lanes, kChunkSamples> right;
        for (int i = 0; i < out.size; ++i) {
            const Lanes input = splat(drive[i]);
            Lanes toLeft{};
            Lanes toRight{};
#pragma GCC unroll 8
            for (int group = 0; group < kGroups; ++group) {
                const int first = group * kWidth;
                const Lanes cosine = load(&lanes.cosine[first]);
                const Lanes sine = load(&lanes.sine[first]);
                Lanes nextRe = cosine * re[group] - sine * im[group] + load(&lanes.driveGain[first]) * input;
                Lanes nextIm = sine * re[group] + cosine * im[group];
                if constexpr (Pulsed) {
                    nextRe += load(&lanes.pulseToRe[first]) * pulse[i];
                    nextIm += load(&lanes.pulseToIm[first]) * pulse[i];
                }
                re[group] = nextRe;
                im[group] = nextIm;
                const Lanes heard = nextRe + nextIm;
                toLeft += heard;
                toRight += load(&lanes.rightOverLeft[first]) * heard;
            }
            left[i] = toLeft;
            right[i] = toRight;
        }
        for (int group = 0; group < kGroups; ++group) {
            store(&lanes.re[group * kWidth], re[group]);
            store(&lanes.im[group * kWidth], im[group]);
        }
        int i = 0;
        for (; i + 4 <= out.size; i += 4) {
            store4(out.left + i, load4(out.left + i) + across(&left[i]));
            store4(out.right + i, load4(out.right + i) + across(&right[i]));
        }
        for (; i < out.size; ++i) {
            const auto [sumLeft, sumRight] = sums(left[i], right[i]);
            out.left[i] += sumLeft;
            out.right[i] += sumRight;
        }
    }

    static Lanes load(const float* from) {
        Lanes v;
        std::memcpy(&v, from, sizeof v);
        return v;
    }

    static void store(float* to, Lanes v) {
        std::memcpy(to, &v, sizeof v);
    }

    static Lanes splat(float x) {
        return Lanes{} + x;
    }

    static Lanes clamp(Lanes v, float low, float high) {
        return min(max(v, splat(low)), splat(high));
    }

    /// An angle of zero or more cycles, brought within a quarter turn of 0 (`mirrored` then says that it was
    /// turned by half a cycle, which negates the cosine), in radians.
    static void startTurn(Lanes cycles, Mask& mirrored, Lanes& radians) {
        const Lanes centred = cycles - __builtin_convertvector(__builtin_convertvector(cycles + 0.5f, Mask), Lanes);
        mirrored = __builtin_bit_cast(Lanes, __builtin_bit_cast(Mask, centred) & 0x7FFFFFFF) > 0.25f;
        const Lanes mirror = centred < 0 ? splat(-0.5f) : splat(0.5f);
        radians = (mirrored ? mirror - centred : centred) * kTwoPiF;
    }

    /// 1 - e^-x for the small x of one sample's decay.
    static Lanes lossOf(Lanes x) {
        return x * (1 - x * (1.0f / 2 - x * (1.0f / 6 - x * (1.0f / 24 - x * (1.0f / 120)))));
    }

    /// The lanes folded onto four.
    static Float4 halves(Lanes v) {
        if constexpr (kWidth == 8)
            return __builtin_shufflevector(v, v, 0, 1, 2, 3) + __builtin_shufflevector(v, v, 4, 5, 6, 7);
        else
            return v;
    }

    /// The lanes of four samples summed, one sample a lane.
    static Float4 across(const Lanes* samples) {
        const Float4 a = halves(samples[0]);
        const Float4 b = halves(samples[1]);
        const Float4 c = halves(samples[2]);
        const Float4 d = halves(samples[3]);
        const Float4 ab = __builtin_shufflevector(a, b, 0, 2, 4, 6) + __builtin_shufflevector(a, b, 1, 3, 5, 7);
        const Float4 cd = __builtin_shufflevector(c, d, 0, 2, 4, 6) + __builtin_shufflevector(c, d, 1, 3, 5, 7);
        return __builtin_shufflevector(ab, cd, 0, 2, 4, 6) + __builtin_shufflevector(ab, cd, 1, 3, 5, 7);
    }

    /// The lanes of both sides summed, in the order that four lanes sum in: (0 + 2) + (1 + 3).
    static std::pair<float, float> sums(Lanes left, Lanes right) {
        Float4 l;
        Float4 r;
        if constexpr (kWidth == 8) {
            l = __builtin_shufflevector(left, left, 0, 1, 2, 3) + __builtin_shufflevector(left, left, 4, 5, 6, 7);
            r = __builtin_shufflevector(right, right, 0, 1, 2, 3) + __builtin_shufflevector(right, right, 4, 5, 6, 7);
        } else {
            l = left;
            r = right;
        }
        const Float4 pairs = __builtin_shufflevector(l, r, 0, 4, 1, 5) + __builtin_shufflevector(l, r, 2, 6, 3, 7);
        return {pairs[0] + pairs[2], pairs[1] + pairs[3]};
    }
};

} // namespace engine
