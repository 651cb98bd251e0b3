/*
 * Passes each libFuzzer input to the target's fuzzOne and supplies the checks it calls. A broken
 * promise aborts the process, which the fuzzer records as a finding. The loading checks share one
 * instrument that lives across inputs, so they compare a refusal with the last accepted sound and
 * silence the notes they play.
 */
#include "tests/fuzz/Checks.h"

#include "engine/morph/AudioFile.h"
#include "engine/presets/PresetFile.h"
#include "engine/presets/Tags.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzOne({data, size});
    return 0;
}

namespace fuzz {

using namespace engine;

void require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "Broken promise: %s\n", promise);
    std::abort();
}

// A NaN fails the comparison and so counts as outside the limit; an empty span passes.
bool within(std::span<const float> samples, float limit) {
    return std::ranges::all_of(samples, [=](float sample) { return std::abs(sample) <= limit; });
}

Instrument& instrument() {
    static const auto sound = std::make_unique<Instrument>();
    return *sound;
}

void requirePlays() {
    constexpr float kLoudest = 1.501f; // the limiter's ceiling
    Instrument& sound = instrument();
    const auto render = [&] {
        std::array<float, 96> left{}, right{};
        sound.render(left.data(), right.data(), static_cast<int>(left.size()));
        require(within(left, kLoudest) && within(right, kLoudest), "the output is finite and limited");
    };
    sound.noteOnAt(0, {.pitch = 3600, .gainLeft = 0.7f, .gainRight = 0.7f});
    sound.noteOnAt(1, {.pitch = 9100, .gainLeft = 0.7f, .gainRight = 0.7f});
    render();
    for (const int slot : {0, 1}) sound.noteOff(slot);
    render();
    // A release may outlast the 96 frames just rendered, so both slots are cut off before the next
    // input.
    for (const int slot : {0, 1}) sound.kill(slot);
}

void requireLoadsOrRefuses(ByteSpan bytes, int* multicore, bool* knobs) {
    Instrument& sound = instrument();
    // Taken on the first call and renewed only after an accepted load, so the comparison below
    // needs a target that changes the instrument in no other way between calls.
    static Bytes saved = sound.save();
    if (!sound.load(bytes.data(), bytes.size(), multicore, knobs))
        return require(sound.save() == saved, "a refused sound changes nothing");

    for (const Param param : kAllParams)
        require(sound.value(param) >= 0 && sound.value(param) <= 1, "parameters stay in their range");
    requirePlays();
    saved = sound.save();
}

void requirePresetReads(ByteSpan file) {
    PresetMeta meta;
    const std::size_t length = splitPreset(file, meta);
    // This has to hold before first(length) below, which must not reach past the end.
    require(length <= file.size(), "the sound lies inside the file");

    const Tags tags = parseTags(meta.tags);
    require(parseTags(tagsText(tags)) == tags, "tags survive being written");
    const std::string folder = cleanName(meta.category, kCategoryNameBytes);
    // The forbidden characters include a zero byte, so their view is given its length of 3;
    // without it the text would end at that byte.
    require(folder.size() <= kCategoryNameBytes && !folder.starts_with('.') &&
                folder.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos,
            "a category names one visible folder");
    requireLoadsOrRefuses(file.first(length));
}

void requireAudioReads(ByteSpan file) {
    std::vector<float> samples;
    double rate = 0;
    if (!readAudio(file, samples, rate)) return require(samples.empty() && rate == 0, "a refusal changes nothing");
    require(rate >= 4000 && rate <= 400000, "the rate is one that can be analysed");
    require(!samples.empty() && within(samples, 8), "the samples are finite and clamped");
}

} // namespace fuzz
