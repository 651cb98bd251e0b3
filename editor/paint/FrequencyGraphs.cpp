// The two pictures that lie along the frequency axis: the equalizer's graph and the compressor's bands.
#include "editor/layout/EqPoints.h"
#include "editor/layout/FrequencyAxis.h"
#include "editor/paint/BandMeter.h"
#include "editor/paint/Pages.h"
#include "editor/poll/Spectrum.h"

#include "engine/effects/EqStages.h"
#include "engine/sound/Instrument.h"

namespace editor::painting {
namespace {

constexpr std::array kGridFrequencies{50.0f, 100.0f, 200.0f, 500.0f, 1000.0f, 2000.0f, 5000.0f, 10000.0f};

constexpr Box kGraph = Layout::eqBox;
// One point more than this is computed, so that both ends of the axis are included.
constexpr std::size_t kResponseSegments = 150;
// Stands in for a magnitude of zero, which has no logarithm. It amounts to -80 dB.
constexpr float kDeepestCut = 0.0001f;

/// The band view's meters end here, in dB.
constexpr float kBandMeterTop = 6;

/// How the band view is arranged in a box of some height.
struct BandForm {
    // The bar's top lies `barRise` above the bottom of the view, and the name's box starts
    // `nameDrop` below its top.
    float barRise, barHeight, nameSize, nameDrop;
    bool showsChange;
};

constexpr BandForm kTallForm{12, 6, 15, 10, true}, kCompactForm{7, 4, 13, 2, false};

void frequencyGrid(Easel& easel, const Box& box) {
    easel.fill(box, cDisplay);
    for (const float hz : kGridFrequencies) easel.down(box, box.x + box.w * placeOf(hz), cGrid);
}

// Each level, from 0 to 1, is placed in the middle of its band's share of the width. A level of 1
// stops 4 units below the graph's top.
void spectrumWash(Easel& easel, std::span<const float> levels) {
    const float pitch = kGraph.w / static_cast<float>(levels.size());
    std::vector<PointF> tops;
    for (std::size_t band = 0; band < levels.size(); ++band)
        tops.push_back(
            {kGraph.x + (static_cast<float>(band) + 0.5f) * pitch, kGraph.bottom() - (kGraph.h - 4) * levels[band]});
    easel.wash(tops, kGraph, kGraph.bottom(), {cMeter, 70});
}

/// Drawn from the stages that the audio runs, whether or not the equalizer is on.
void response(Painter& p, bool on) {
    // The stages are computed for the running sample rate, and the same rate has to be used when
    // they are read.
    const auto sampleRate = static_cast<float>(p.view.instrument.sampleRate());
    const engine::EqStages stages = engine::eqStages(p.mirror.reals(), sampleRate);
    std::array<PointF, kResponseSegments + 1> points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float place = static_cast<float>(i) / kResponseSegments;
        const float decibels =
            20 * std::log10(std::max(kDeepestCut, stages.magnitudeAt(frequencyAt(place), sampleRate)));
        // A deep cut runs along the bottom edge instead of leaving the graph.
        points[i] = {kGraph.x + place * kGraph.w, std::min(gainY(decibels), kGraph.bottom() - 1)};
    }
    p.polyline(points, on ? cAccent : cTextOff, 2.2f);
}

// A point with a gain counts by that gain alone. One without is a low or a high cut, and counts by
// its frequency.
bool shapesTheSound(const EqPoint& point, const Mirror& mirror) {
    if (point.gain) return engine::eqGainActive(mirror.real(*point.gain));
    const float hz = mirror.real(point.frequency);
    return point.frequency == Param::EqLowCut ? engine::eqLowCutActive(hz) : engine::eqHighCutActive(hz);
}

void eqHandle(Painter& p, int point, bool on) {
    const bool active = on && shapesTheSound(eqPointRow(point), p.mirror);
    const bool selected = point == p.view.navigation.eqPoint();
    const Point centre{pointX(point, p.mirror), pointY(point, p.mirror)};
    // The selected point is larger, but its number keeps the same box and does not move when the
    // selection changes.
    const Box disc = around(centre, selected ? 8 : 6.5f);
    p.oval(disc, active ? cAccent : cTrack);
    if (selected) p.ring(disc, cText, 1.6f);
    p.text(std::to_wstring(point + 1), around(centre, 8), {10.5f, active ? cOnAccent : cText, Align::Centre, kBold});
}

/// `room` is the part of the view between the band's edges.
void band(Painter& p, int index, const Box& room, const BandForm& form) {
    constexpr std::array kNames{L"Low", L"Mid", L"High"};
    const Box bar{room.x + 5, room.bottom() - form.barRise, room.w - 10, form.barHeight};
    // A band less than 18 units wide shows nothing at all, not even its name. This also covers
    // edges that meet or cross, where the width is zero or negative.
    if (bar.w < 8) return;

    const bool on = p.mirror.fxLit(engine::Effect::Compressor);
    const BandMeter meter(p.view.instrument.effects.compressor, index);
    if (on) {
        p.fill(bar, cTrack);
        // The bar is empty at the meter's floor and full at 6 dB.
        p.fill(leftPart(bar, (meter.level - BandMeter::kFloor) / (kBandMeterTop - BandMeter::kFloor)), cMeter);
        // Boosts and cuts look alike here, since the size of the change is all that counts. The
        // helper measures from the left, but only its width is used, and the bar is set against
        // the right end: half of the full change covers the right half, on top of the level.
        const float change = std::abs(meter.change), width = leftPart(bar, change / BandMeter::kFullChange).w;
        if (change > 0.1f) p.fill({bar.right() - width, bar.y, width, bar.h}, cAccent);
    }
    p.text(nameIn(kNames, index), {room.x + 1, room.y + form.nameDrop, room.w - 2, 20},
           {form.nameSize, on ? cText : cTextDim, Align::Centre, kBold});
    // The figure needs a room more than 54 units wide, as the bar is 10 narrower.
    if (on && form.showsChange && bar.w > 44)
        p.text(meter.changeText(), {room.x + 1, room.y + 32, room.w - 2, 18}, {12.5f, cTextDim, Align::Centre});
}

// The line has a handle at its top, 12 units wide and narrowing to 2, centred on the split. The
// value appears only while the pointer has to do with this splitter.
void crossover(Painter& p, const Box& box, Param param, float x) {
    const bool hot = p.touches(Type::Splitter, param);
    const Tint tint = hot ? cText : cAccent;
    p.down(box, x, tint, 2);
    p.polygon({{x - 6, box.y - 1}, {x + 6, box.y - 1}, {x + 1, box.y + 9}, {x - 1, box.y + 9}}, tint);
    if (!hot) return;

    constexpr float kLabelWidth = 58;
    // The label is centred on the line but stays within the box. In a box that starts at 0, a line
    // at 10 would put it at -19, and it is moved to 0.
    const Box label{std::clamp(x - kLabelWidth / 2, box.x, box.right() - kLabelWidth), box.centre().y - 9, kLabelWidth,
                    18};
    p.fill(label, cButton);
    p.text(p.mirror.text(param), label, {12.5f, cText, Align::Centre});
}

} // namespace

// Grid, spectrum, curve and handles are stacked in this order, so the handles stay readable. With
// the equalizer off, the curve and handles remain in muted colours and a hint is added.
void equalizer(Painter& p) {
    frequencyGrid(p, kGraph);
    p.across(kGraph, gainY(-12), cGrid);
    p.across(kGraph, gainY(12), cGrid);
    p.across(kGraph, gainY(0), cBorder);
    if (!p.view.spectrum.scopeQuiet()) spectrumWash(p, p.view.spectrum.bands());

    const bool on = p.mirror.isOn(Param::Eq);
    response(p, on);
    for (int point = 0; point < kNumEqPoints; ++point) eqHandle(p, point, on);
    p.text(eqPointRow(p.view.navigation.eqPoint()).name, {641, kGraph.y + 74, 73, 24},
           {13, cText, Align::Centre, kBold});
    if (!on)
        p.text(L"Off: click EQ in the signal path", {kGraph.x, kGraph.y + 6, kGraph.w, 18},
               {13, cAccent, Align::Centre});
}

void bands(Painter& p, const Box& box) {
    frequencyGrid(p, box);
    // The box is part of the splitter, so the same parameter gives a position of its own in each
    // view that shows the bands.
    const auto splitAt = [&](Param param) { return splitX({param, Type::Splitter, box}, p.mirror); };
    const std::array edges{box.x, splitAt(Param::CompLowCrossover), splitAt(Param::CompHighCrossover), box.right()};
    // Four edges make three bands: low, mid and high. A view more than 50 units high has room for
    // the tall form.
    for (std::size_t i = 0; i + 1 < edges.size(); ++i)
        band(p, static_cast<int>(i), {edges[i], box.y, edges[i + 1] - edges[i], box.h},
             box.h > 50 ? kTallForm : kCompactForm);
    // The splitters follow the bands, so that a label shown while one is moved lies over the names
    // and meters.
    crossover(p, box, Param::CompLowCrossover, edges[1]);
    crossover(p, box, Param::CompHighCrossover, edges[2]);
}

} // namespace editor::painting
