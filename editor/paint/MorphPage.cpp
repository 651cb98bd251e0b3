/*
 * Paints the page that blends the synth with a recording. The page takes one Imprint from the
 * instrument and hands it to the source row and the display, while the bottom text is chosen from
 * the state of the MorphSource. While recording, the display shows bars made from the samples so
 * far; otherwise it shows the picture of the imprint, drawn by an ImprintPicture that the caller
 * owns.
 */
#include "editor/pages/GeneratorJobs.h"
#include "editor/pages/MorphSource.h"
#include "editor/paint/ImprintPicture.h"
#include "editor/paint/Pages.h"

#include "engine/sound/Instrument.h"
#include "engine/text/Numbers.h"
#include "platform/Microphone.h"
#include "platform/WideText.h"

namespace editor::painting {
namespace {

using engine::Imprint;
using engine::printed;

constexpr Box kPlate = Layout::plate;
constexpr Box kArea = Layout::morphArea;
constexpr int kExcerptSeconds = Imprint::kMaxFrames / Imprint::kFramesPerSecond;

constexpr std::array kModeNames{L"Off", L"Stab", L"Loop"};

/// By MorphCharacter.
constexpr std::array kSentences{L"No clear tone in it: colours the synth", L"Struck or plucked: rings and dies away",
                                L"Blown or bowed: sounds while you hold the key",
                                L"Speech or a growl: its tone keeps moving"};

constexpr std::array kHelpLines{L"Slide from the synth towards the recording, or let one click",
                                L"build a finished sound around it. Any WAV or MP3 will do:",
                                L"drop one on the window, or record up to 12 seconds."};

void sourceRow(Painter& p, const Imprint& imprint) {
    // The mode number serves three purposes: it indexes kModeNames, it is added to
    // Button::MorphOff, and it is compared with the parameter's choice. The buttons and the
    // parameter's values must therefore follow the order of kModeNames.
    for (int mode = 0; mode < std::ssize(kModeNames); ++mode)
        p.button(Button::MorphOff + mode, nameIn(kModeNames, mode), {.lit = p.mirror.choice(Param::MorphMode) == mode});

    const bool recording = p.view.morph.recording();
    p.drop(Button::BuiltInRecording, imprint.name);
    p.button(Button::LoadRecording, L"Load file");
    p.button(Button::Record, recording ? L"Stop" : L"Record", {.lit = recording});
    const Box& record = p.box(Button::Record);
    p.text(nameIn(kSentences, characterOf(imprint)), {record.x + 98, record.y, 420, 30}, {14, cTextDim});
}

/// 0..1, from every eighth sample: near enough for a picture.
float roughPeak(std::span<const std::int16_t> samples) {
    // Samples are widened to int before abs, so -32768 becomes 32768 and gives exactly 1. An empty
    // span gives 0.
    int peak = 0;
    for (std::size_t i = 0; i < samples.size(); i += 8) peak = std::max(peak, std::abs(int{samples[i]}));
    return static_cast<float>(peak) / 32768;
}

/// The recording so far. The longest one possible fills the width.
void recordingBars(Easel& easel, std::span<const std::int16_t> samples) {
    constexpr std::size_t kBars = 264;
    constexpr float kPitch = kArea.w / kBars;
    for (std::size_t bar = 0; bar < kBars; ++bar) {
        // Multiplying before dividing keeps rounding from adding up from bar to bar, so the bars
        // stay spread over the whole capacity.
        const std::size_t first = bar * Microphone::kCapacity / kBars;
        if (first >= samples.size()) break;
        // The newest bar may be only partly recorded, so its count is cut to the samples that
        // exist; subspan must not reach past the end.
        const std::size_t count = std::min(Microphone::kCapacity / kBars, samples.size() - first);
        // Silence still gets a bar 2 units high, so the line shows how far the recording has come.
        const float height = std::max(2.0f, roughPeak(samples.subspan(first, count)) * kArea.h);
        easel.fill({kArea.x + kPitch * static_cast<float>(bar), kArea.centre().y - height / 2, kPitch - 1, height},
                   cAccent);
    }
    easel.text(printed("Recording %.1f s of 12 s", static_cast<double>(samples.size()) / Microphone::kSampleRate),
               {kArea.x + 10, kArea.y + 6, 240, 20}, {14, cText});
}

void display(Painter& p, const Imprint& imprint, ImprintPicture& picture) {
    p.fill(kArea, cDisplay);
    // A running recording takes precedence over the imprint. With fewer than two frames and no
    // recording, only the empty ground and the two labels appear.
    if (p.view.morph.recording()) {
        recordingBars(p, p.view.morph.recorded());
    } else if (imprint.frames >= 2) {
        picture.draw(p, kArea, imprint, p.view.surface.imprintPictureSerial());
        if (p.mirror.morphing())
            p.fill({kArea.x + kArea.w * p.view.instrument.morph.playPosition - 1, kArea.y, 2, kArea.h}, cText);
        p.text(printed("%.1f s", static_cast<double>(imprint.frames) / Imprint::kFramesPerSecond),
               {kArea.right() - 70, kArea.y + 4, 62, 18}, {12, cText, Align::Right});
    }
    p.text(L"High", {kArea.x - 46, kArea.y, 40, 18}, {12, cTextDim, Align::Right});
    p.text(L"Low", {kArea.x - 46, kArea.bottom() - 18, 40, 18}, {12, cTextDim, Align::Right});
}

void turnItInto(Painter& p) {
    p.text(L"Turn it into", {kPlate.x + 18, p.box(Button::IntoBass).y, 130, 32}, {14, cTextDim, Align::Right});
    // The buttons from IntoBass onwards must follow the order of engine::kRoles, since one number
    // picks both the button and its name.
    for (int target = 0; target < std::ssize(engine::kRoles); ++target) {
        const Button id = Button::IntoBass + target;
        const bool busy = p.view.generator.busyButton() == id;
        p.button(id, busy ? L"Listening..." : platform::wideText(nameIn(engine::kRoles, target)), {.lit = busy});
    }
}

std::string excerptLine(int start, int total) {
    const auto clock = [](int seconds) { return printed("%d:%02d", seconds / 60, seconds % 60); };
    // The end is capped at the total, so a file that stops within the excerpt shows its own
    // length. 65 seconds of 125 read as 1:05 and 2:05.
    return "Using " + clock(start) + " to " + clock(std::min(start + kExcerptSeconds, total)) + " of " + clock(total);
}

/// A message if there is one, else which part of a long file is used, else the help.
void bottomText(Painter& p) {
    const MorphSource& source = p.view.morph;
    const Box line{kPlate.x + 18, kPlate.bottom() - 80, 500, 34};
    // The two buttons depend only on whether the excerpt can be moved, so they stay in view while
    // a message takes the place of the excerpt's times.
    if (source.excerptMovable()) {
        p.button(Button::Earlier, L"Earlier");
        p.button(Button::Later, L"Later");
    }
    if (!source.message().empty()) {
        p.text(source.message(), line, {14, cAccent});
    } else if (source.excerptMovable()) {
        p.text(excerptLine(static_cast<int>(source.excerptStart()), static_cast<int>(source.sourceSeconds())), line,
               {14, cTextDim});
    } else {
        for (std::size_t i = 0; i < kHelpLines.size(); ++i)
            p.text(kHelpLines[i], {line.x, line.y + 4 + 20 * static_cast<float>(i), line.w, 20}, {14, cTextDim});
    }
}

} // namespace

void morph(Painter& p, ImprintPicture& picture) {
    // The imprint is fetched once, so that the name, the sentence and the picture all describe the
    // same one.
    const Imprint imprint = p.view.instrument.imprint.get();
    p.overlay();
    sourceRow(p, imprint);
    display(p, imprint, picture);
    p.text(L"Synth", {kPlate.x + 18, 318, 130, 28}, {17, cText, Align::Right, kBold});
    p.name(imprint.name, {kPlate.x + 944, 318, 140, 28}, {17, cText, Align::Left, kBold});
    turnItInto(p);
    bottomText(p);
}

} // namespace editor::painting
