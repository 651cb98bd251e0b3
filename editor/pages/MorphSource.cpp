/*
 * Brings a recording, a file excerpt or the microphone into the sound as an imprint. Files and
 * recordings pass through engine::analyse(), built-in ones come ready made, and all of them end in
 * useImprint(), which changes the sound inside one undo step. `source` holds a file only while
 * another excerpt can be taken from it, and `mic` is non-null exactly while a recording runs.
 * tick() has to be called regularly, or a full recording is not ended.
 */
#include "editor/pages/MorphSource.h"

#include "editor/library/Folders.h"
#include "editor/pages/BuiltInGroups.h"
#include "engine/morph/Analysis.h"
#include "engine/morph/AudioFile.h"
#include "engine/sound/Fit.h"
#include "engine/sound/Instrument.h"
#include "platform/Files.h"
#include "platform/WideText.h"

namespace editor {
namespace {

using engine::Imprint;

// In bytes: 200 * 1,048,576, which is 200 MiB.
constexpr std::size_t kLargestFile = std::size_t{200} << 20;

constexpr double kExcerptSeconds = double{Imprint::kMaxFrames} / Imprint::kFramesPerSecond;
constexpr double kWorthMovingSeconds = 12.5;
constexpr double kShiftSeconds = 6;
constexpr double kShortestExcerptSeconds = 3;

// A new source must be heard: below the first amount it gets the second.
constexpr float kFaintAmount = 0.2f;
constexpr float kClearAmount = 0.7f;

/// An entry's id is its row plus 1.
std::vector<MenuItem> builtInMenu(std::string_view current) {
    std::vector<MenuItem> menu;
    for (const BuiltInGroup& group : builtInGroups()) {
        MenuItem& title = menu.emplace_back(submenu(group.title, {}));
        for (const engine::BuiltIn recording : group.recordings) {
            const char* name = engine::kBuiltInNames[static_cast<std::size_t>(recording)];
            // Ids start at 1 because imprintMenu() takes 0 and below as nothing picked; it
            // subtracts the 1 again.
            title.children.push_back({static_cast<int>(recording) + 1, platform::wideText(name), name == current});
            title.checked |= name == current;
        }
    }
    return menu;
}

// Full scale becomes -1 to just under 1: -32768 gives -1 and 16384 gives 0.5.
std::vector<float> toFloats(std::span<const std::int16_t> samples) {
    std::vector<float> floats(samples.size());
    std::ranges::transform(samples, floats.begin(), [](float sample) { return sample / 32768; });
    return floats;
}

} // namespace

bool MorphSource::excerptMovable() const {
    return sourceSeconds() > kWorthMovingSeconds && !recording();
}

std::span<const std::int16_t> MorphSource::recorded() const {
    if (!mic) return {};
    return mic->samples();
}

void MorphSource::imprintMenu(const Box& under) {
    const int id = context.dialogs.popup(builtInMenu(context.instrument.imprint.get().name), under);
    if (id > 0) useImprint(engine::builtInImprint(id - 1), false);
}

void MorphSource::browse() {
    if (const std::string path = context.dialogs.askOpen({"wav", "mp3"}); !path.empty()) loadFile(path);
}

// A running recording is dropped first. The new file is put together in a local, so one that
// cannot be read leaves the earlier source in place.
void MorphSource::loadFile(const std::string& path) {
    stopRecording(false);
    engine::Bytes bytes;
    if (!platform::readWholeFile(path, bytes, kLargestFile)) return report(L"That file could not be opened.");
    File file{.samples = {}, .name = stem(path, Imprint::kNameBytes)};
    if (!engine::readAudio(bytes, file.samples, file.rate))
        return report(L"That file could not be read. Use a WAV or MP3.");
    source = std::move(file);
    section();
}

void MorphSource::section() {
    const std::span<const float> all = source.samples;
    // Both cuts are limited to what is there. A start of 6 s at 44,100 samples a second skips
    // 264,600 samples, and a start past the end leaves an empty excerpt instead of reading beyond
    // the file.
    const auto rest = all.subspan(std::min(all.size(), static_cast<std::size_t>(source.start * source.rate)));
    const auto excerpt = rest.first(std::min(rest.size(), static_cast<std::size_t>(kExcerptSeconds * source.rate)));
    if (Imprint imprint; engine::analyse(excerpt, source.rate, source.name, imprint))
        useImprint(imprint, excerptMovable());
    else
        report(L"That part is silent or too short.");
}

void MorphSource::shiftSection(int direction) {
    // At least 3 s stay after the start. In a 20 s file the latest start is 17 s, so later
    // excerpts begin at 0, 6, 12 and 17, and one step back from there is 11.
    const double latest = std::max(0.0, sourceSeconds() - kShortestExcerptSeconds);
    source.start = std::clamp(source.start + kShiftSeconds * direction, 0.0, latest);
    section();
}

void MorphSource::record() {
    if (mic) return stopRecording(true);
    mic = Microphone::start();
    report(mic ? L""
               : L"No microphone available. Check that one is connected and that your computer lets this app use it.");
}

void MorphSource::stopRecording(bool use) {
    if (!mic) return;
    // Taking the microphone out of the member makes recording() false before the repaint, while
    // the local keeps the samples alive for the analysis below.
    const std::unique_ptr<Microphone> ended = std::move(mic);
    ended->stop();
    context.surface.repaint();
    if (!use) return;
    if (Imprint imprint; engine::analyse(toFloats(ended->samples()), Microphone::kSampleRate, "My recording", imprint))
        useImprint(imprint, false);
    else
        report(L"Nothing was heard. Check the microphone level and try again.");
}

void MorphSource::tick() {
    if (mic && mic->full()) stopRecording(true);
}

void MorphSource::useImprint(const Imprint& imprint, bool keepSource) {
    // The snapshot comes before the first change, so that undo brings back the old imprint and the
    // old Morph settings together.
    context.edits.snapshot();
    if (!keepSource) source = {};
    context.instrument.imprint.set(imprint);
    const float amount = context.instrument.value(Param::MorphAmount);
    // With Morph on, an amount of 0.1 becomes 0.7 and 0.5 stays. With Morph off, 0.5 becomes 0.7
    // too.
    fit(morphIsOff() || amount < kFaintAmount ? kClearAmount : amount);

    context.surface.dropImprintPicture();
    clearMessage();
    context.host.stateChanged();
    context.surface.repaint();
}

// Unlike a new source, this keeps the amount as it is, however low. It does nothing when Morph is
// on.
void MorphSource::morphOn() {
    if (morphIsOff()) fit(context.instrument.value(Param::MorphAmount));
}

bool MorphSource::morphIsOff() const {
    return context.instrument.choice<engine::MorphMode>(Param::MorphMode) == engine::MorphMode::Off;
}

void MorphSource::fit(float amount) {
    // The values must be taken before fitMorph() runs, since reportSince() needs the old ones to
    // tell what changed.
    const ParamValues before = valuesOf(context.instrument);
    engine::fitMorph(context.instrument, amount);
    context.edits.reportSince(before);
}

void MorphSource::report(const wchar_t* text) {
    problem = text;
    context.surface.repaint();
}

} // namespace editor
