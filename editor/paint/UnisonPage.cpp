#include "editor/pages/OscWaves.h"
#include "editor/paint/Pages.h"

#include "engine/dsp/Math.h"
#include "engine/synth/Stack.h"

namespace editor::painting {
namespace {

using engine::square;

/// However wide a chord is, it spans this many units.
constexpr float kChordHeight = 48;
/// How far the widest detune moves a dot. Between the lines of a chord there is less room for it.
constexpr float kDetuneReach = 31, kDetuneReachInChord = 8;
/// A voice with less power is not drawn.
constexpr float kFaintest = 0.000001f;

/// One set of dots: a share of every voice's left and right level. Separation moves part of the right channel into a
/// second set, and the two lean away from each other so that both can be seen.
struct Layer {
    float left, right;
    float lean; ///< 0 for the only layer, else 1 for the main one and -1 for the separated one
    Tint tint;
};

/// The voices of one oscillator: pitch upwards, balance across, loudness as size.
class StackPicture {
public:
    StackPicture(const Box& pictureBox, const engine::OscParams& osc, const Mirror& mirror)
        : box(pictureBox), chord(engine::kChords[mirror.choice<std::size_t>(osc.stack)]) {
        layoutStack(stack, mirror.choice(osc.voices), mirror.choice<engine::Spread>(osc.spread),
                    mirror.choice(osc.stack), mirror[osc.mix], mirror[osc.width], 1, false);
        const auto [lowest, highest] = std::ranges::minmax(chord.tones);
        const bool isChord = chord.count > 1;
        middleTone = static_cast<float>(lowest + highest) / 2;
        toneScale = isChord ? kChordHeight / static_cast<float>(highest - lowest) : 0;
        detuneScale = (isChord ? kDetuneReachInChord : kDetuneReach) * mirror[osc.detune] / engine::kWidestDetune;
        for (std::size_t voice = 0; voice < voices(); ++voice)
            loudest = std::max(loudest, square(stack.levelLeft[voice]) + square(stack.levelRight[voice]));
    }

    void drawGrid(Easel& easel) const {
        easel.down(box, box.centre().x, cGrid);
        for (const int tone : std::span(chord.tones).first(static_cast<std::size_t>(chord.count)))
            easel.across(box, toneY(static_cast<float>(tone)), cGrid);
    }

    void draw(Easel& easel, const Layer& layer) const {
        for (std::size_t voice = voices(); voice-- > 0;) dot(easel, voice, layer);
    }

private:
    std::size_t voices() const { return static_cast<std::size_t>(stack.count); }
    float toneY(float semitones) const { return box.centre().y - (semitones - middleTone) * toneScale; }

    void dot(Easel& easel, std::size_t voice, const Layer& layer) const {
        const float left = stack.levelLeft[voice], right = stack.levelRight[voice];
        const float leftPower = square(left * layer.left), rightPower = square(right * layer.right);
        const float power = leftPower + rightPower;
        if (power <= kFaintest) return;

        float balance = (rightPower - leftPower) / power;
        if (layer.lean != 0) balance = 0.75f * balance + 0.25f * (rightPower - leftPower) / loudest;
        const float radius = 2 + 5 * std::sqrt(power / loudest);
        const float x = box.centre().x + 119 * balance - 18 * layer.lean * (right - left) / std::sqrt(loudest);
        const float y = toneY(stack.semitones[voice]) - stack.detune[voice] * detuneScale + 2.5f * layer.lean;
        easel.oval(around({std::clamp(x, box.x + radius, box.right() - radius), y}, radius), layer.tint);
    }

    Box box;
    const engine::StackChord& chord;
    engine::Stack stack;
    float middleTone = 0, toneScale = 0, detuneScale = 0;
    float loudest = 0; ///< power
};

void oscillatorRow(Painter& p, int index) {
    const engine::OscParams& osc = oscParams(index);
    const Box box{88, Layout::plate.y + 46 + 88 * static_cast<float>(index), 266, 80};
    p.fill(box, cDisplay);
    p.text(L"OSC " + std::to_wstring(index + 1), {Layout::plate.x + 8, box.y, 62, box.h},
           {15, cText, Align::Centre, kBold});

    const StackPicture picture(box, osc, p.mirror);
    picture.drawGrid(p);

    const bool audible = p.mirror[osc.level] > 0;
    const float angle = p.mirror[osc.separation] * engine::kPiF / 2, pan = p.mirror.real(osc.pan);
    const float left = std::min(1.0f, 1 - pan), right = std::min(1.0f, 1 + pan);
    if (angle > 0) picture.draw(p, {0, right * std::sin(angle), -1, audible ? cMeter : cTrack});
    picture.draw(p, {left, right * std::cos(angle), angle > 0 ? 1.0f : 0.0f, audible ? cAccent : cTrack});

    p.text(L"L", {box.x + 4, box.y + 62, 14, 16}, {12, cTextDim, Align::Centre});
    p.text(L"R", {box.right() - 18, box.y + 62, 14, 16}, {12, cTextDim, Align::Centre});
    if (!audible) p.text(L"Silent: raise Level to hear it", {box.x, box.y + 4, box.w, 18}, {13, cText, Align::Centre});
}

} // namespace

void unison(Painter& p) {
    constexpr Box kPlate = Layout::plate;
    p.overlay();
    p.text(
        L"Each dot is one voice: pitch runs from bottom to top, stereo from left to right, and bigger dots are louder.",
        {kPlate.x + 18, p.box(Button::Done).y, 800, 28}, {14, cTextDim});
    for (int osc = 0; osc < engine::kOscillators; ++osc) oscillatorRow(p, osc);
    p.text(L"All oscillators", {kPlate.x + 18, kPlate.bottom() - 64, 320, 40}, {14, cTextDim, Align::Right});
}

} // namespace editor::painting
