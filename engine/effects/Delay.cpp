#include "engine/effects/Delay.h"

#include "engine/effects/Coefficients.h"

namespace engine {
namespace {

constexpr float kLineSeconds = 4.1f;
constexpr float kLongestSeconds = 4.0f;
constexpr float kShortestSamples = 32.0f;
constexpr float kGlideSeconds = 0.08f;
constexpr float kMostFeedback = 0.95f;
/// The lines saturate softly towards this level, so no feedback can run away.
constexpr float kCeiling = 2.0f;

} // namespace

void Delay::prepare(float rate) {
    sampleRate = rate;
    glide = settling(1.0f, kGlideSeconds * rate);
    for (Channel* channel : {&left, &right}) channel->line.size(static_cast<int>(kLineSeconds * rate));
}

void Delay::flush() {
    for (Channel* channel : {&left, &right}) {
        channel->line.clear();
        channel->seam = {};
        channel->filter = {};
    }
    length.reset();
}

void Delay::resume() {
    left.seam.open(sampleRate);
    right.seam.open(sampleRate);
}

void Delay::process(StereoSpan chunk, const Settings& settings, float mix) {
    if (path.request(settings.path, chunk.size, sampleRate)) {
        left.filter.restart();
        right.filter.restart();
        resume();
    }
    const auto [routing, filter] = path.inForce();
    const EchoFilter::Tuning tuning(filter, settings.colour, sampleRate);
    const float feedback = settings.feedback * kMostFeedback * tuning.feedbackTrim;
    const float wanted = static_cast<float>(settings.seconds * sampleRate);
    const float target = std::max(kShortestSamples, std::min(wanted, kLongestSeconds * sampleRate));
    Ramp<float> level = path.level(mix, chunk.size);

    float age = length.value_or(target);
    for (int i = 0; i < chunk.size; ++i) {
        follow(age, target, glide);
        const float echoLeft = left.filter.process(left.line.read(age), tuning);
        const float echoRight =
            routing == DelayRouting::Mono ? echoLeft : right.filter.process(right.line.read(age), tuning);
        const float centre = 0.5f * (chunk.left[i] + chunk.right[i]);
        switch (routing) {
        case DelayRouting::PingPong:
            left.record(centre + echoRight * feedback);
            right.record(echoLeft * feedback);
            break;
        case DelayRouting::Stereo:
            left.record(chunk.left[i] + echoLeft * feedback);
            right.record(chunk.right[i] + echoRight * feedback);
            break;
        case DelayRouting::Mono:
            left.record(centre + echoLeft * feedback);
            right.record(centre + echoLeft * feedback);
            break;
        }
        const float gain = level.next();
        chunk.left[i] += echoLeft * gain;
        chunk.right[i] += echoRight * gain;
    }
    length = age;
    // The idle side keeps step, ready to carry on when the routing changes.
    if (routing == DelayRouting::Mono) right.filter = left.filter;
}

void Delay::Channel::record(float x) {
    const float joined = seam.join(kCeiling * saturate(x / kCeiling), line.at(1));
    line.push(std::clamp(joined, -kCeiling, kCeiling));
}

} // namespace engine
