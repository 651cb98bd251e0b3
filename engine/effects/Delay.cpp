/*
 * Adds filtered echoes to a chunk in place and feeds them back into two delay lines, crossed, side
 * by side or as mono. For each sample process() reads the echoes, has feed() work out what the
 * lines record, and then adds the echoes to the output. prepare() has to size the lines first. A
 * skipped chunk in pass() and a change of path both open the seams, so that the next recorded
 * sample is joined to what the lines hold.
 */
#include "engine/effects/Delay.h"

#include "engine/effects/Coefficients.h"

#include <utility>

namespace engine {
namespace {

// Longer than the longest delay, which leaves room behind the furthest read.
constexpr float kLineSeconds = 4.1f;
constexpr float kLongestSeconds = 4.0f;
constexpr float kShortestSamples = 32.0f;
constexpr float kGlideSeconds = 0.08f;
constexpr float kMostFeedback = 0.95f;
/// The lines saturate softly towards this level, so no feedback can run away.
constexpr float kCeiling = 2.0f;

// Small levels pass almost unchanged and the ceiling is reached at 6: an input of 1 gives about
// 0.93.
float saturated(float x) {
    return kCeiling * saturate(x / kCeiling);
}

/// What a routing feeds the left and right lines, for a sample of input and the echoes.
std::pair<float, float> feed(DelayRouting routing, float inLeft, float inRight, float echoLeft, float echoRight,
                             float feedback) {
    const float centre = 0.5f * (inLeft + inRight);
    switch (routing) {
    // The input enters on the left alone; the right line lives on left echoes, which makes the
    // repeats alternate.
    case DelayRouting::PingPong: return {centre + echoRight * feedback, echoLeft * feedback};
    case DelayRouting::Stereo: return {inLeft + echoLeft * feedback, inRight + echoRight * feedback};
    case DelayRouting::Mono: break;
    }
    return {centre + echoLeft * feedback, centre + echoLeft * feedback};
}

} // namespace

void Delay::prepare(float rate) {
    sampleRate = rate;
    // The share for one sample: at 48000 Hz the delay covers 63% of a change in 3840 samples.
    glide = settling(1.0f, kGlideSeconds * rate);
    for (Channel* channel : {&left, &right}) channel->line.size(static_cast<int>(kLineSeconds * rate));
}

void Delay::flush() {
    for (Channel* channel : {&left, &right}) {
        channel->line.clear();
        channel->seam = {};
        channel->filter = {};
        channel->heard = 0.0f;
    }
    length.reset();
}

void Delay::pass(StereoSpan chunk) {
    if (chunk.size == 0) return;
    left.heard = chunk.left[chunk.size - 1];
    right.heard = chunk.right[chunk.size - 1];
    reopen();
}

void Delay::reopen() {
    left.seam.open(sampleRate);
    right.seam.open(sampleRate);
}

void Delay::process(StereoSpan chunk, const Settings& settings, float mix) {
    if (path.request(settings.path, chunk.size, sampleRate)) {
        left.filter.restart();
        right.filter.restart();
        reopen();
    }
    const auto [routing, filter] = path.inForce();
    const EchoFilter::Tuning tuning(filter, settings.colour, sampleRate);
    const float feedback = settings.feedback * kMostFeedback * tuning.feedbackTrim;
    const float wanted = static_cast<float>(settings.seconds * sampleRate);
    const float target = std::max(kShortestSamples, std::min(wanted, kLongestSeconds * sampleRate));
    Ramp<float> level = path.level(mix, chunk.size);

    // After a flush there is no old length, so the delay starts at its target without a glide.
    float age = length.value_or(target);
    for (int i = 0; i < chunk.size; ++i) {
        follow(age, target, glide);
        const float echoLeft = left.filter.process(left.line.read(age), tuning);
        // Mono builds on the left filter, which therefore has to run first.
        const float echoRight = routing == DelayRouting::Mono ? right.filter.processFrom(left.filter, tuning)
                                                              : right.filter.process(right.line.read(age), tuning);
        // One test serves both sides, since reopen() and flush() treat the two seams alike.
        if (left.seam.isOpen()) {
            // The step to join is the one from what the lines hold to what they would have recorded a sample ago.
            const auto [beforeLeft, beforeRight] =
                feed(routing, left.heard, right.heard, echoLeft, echoRight, feedback);
            left.bridge(beforeLeft);
            right.bridge(beforeRight);
        }
        // The chunk still holds dry input here; the echoes go in below, after recording.
        const auto [toLeft, toRight] = feed(routing, chunk.left[i], chunk.right[i], echoLeft, echoRight, feedback);
        left.record(toLeft);
        right.record(toRight);
        left.heard = chunk.left[i];
        right.heard = chunk.right[i];
        const float gain = level.next();
        chunk.left[i] += echoLeft * gain;
        chunk.right[i] += echoRight * gain;
    }
    length = age;
}

void Delay::Channel::bridge(float before) {
    // The line holds saturated values, so the other end of the step is saturated as well.
    seam.bridge(line.at(1) - saturated(before));
}

void Delay::Channel::record(float x) {
    // The join can carry a saturated sample past the ceiling, hence the clamp after it.
    line.push(std::clamp(seam.join(saturated(x)), -kCeiling, kCeiling));
}

} // namespace engine
