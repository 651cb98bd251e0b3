/*
 * Paints the page of the three-band compressor. compressor() draws what the bands share and calls
 * bandPanel() once for each; that gathers the band's settings from the mirror and its meter
 * readings from the engine into one Band, which the graph and both meters then draw from. All
 * levels pass through placeOfLevel(), so graph and level meter share one scale.
 */
#include "editor/paint/BandMeter.h"
#include "editor/paint/Pages.h"

#include "engine/dsp/Math.h"
#include "engine/sound/Instrument.h"

namespace editor::painting {
namespace {

/// The graph and the level meter run from the meters' floor up to this.
constexpr float kCeilingDb = 12;
// Should divide the range evenly, so that the curve ends at the ceiling: (12 + 60) / 2 + 1 gives
// 37 points.
constexpr float kCurveStepDb = 2;

struct BandRow {
    const wchar_t* name;
    Param threshold, ratio, upward, gain;
};

// In the order of the band index, which also picks the meter, the panel's box and the Solo button.
constexpr std::array<BandRow, engine::Compressor::kBands> kBandRows{{
    {L"LOW", Param::CompLowThreshold, Param::CompLowRatio, Param::CompLowUpward, Param::CompLowGain},
    {L"MID", Param::CompMidThreshold, Param::CompMidRatio, Param::CompMidUpward, Param::CompMidGain},
    {L"HIGH", Param::CompHighThreshold, Param::CompHighRatio, Param::CompHighUpward, Param::CompHighGain},
}};

// The law and the makeup gain come from the settings, the meter from the running unit. The meter's
// two numbers are copied once, so all parts of a panel show the same reading.
struct Band {
    engine::CompressorCurve law;
    float makeup;
    BandMeter meter;
    bool on;

    // A level at the floor counts as silence: no dot and no reading.
    bool hasSignal() const { return on && meter.level > BandMeter::kFloor; }
};

/// 0..1 along an axis.
float placeOfLevel(float decibels) {
    // -60 dB gives 0, 0 dB gives 60 / 72 or about 0.83, and 12 dB gives 1. Clamping keeps points
    // beyond the range on the border of the graph.
    return engine::clamp01((decibels - BandMeter::kFloor) / (kCeilingDb - BandMeter::kFloor));
}

/// Input to the right, output upwards, and a dot where the band is working now.
void transferGraph(Painter& p, const Box& graph, const Band& band) {
    // The makeup gain is added here, so callers pass only the compressor's own change. An input of
    // -12 with a change of -6 and a makeup of 3 comes out at -15: 0.67 across and 0.625 up.
    const auto at = [&](float input, float change) {
        return PointF{graph.x + graph.w * placeOfLevel(input),
                      graph.bottom() - graph.h * placeOfLevel(input + change + band.makeup)};
    };
    p.outline(graph, cGrid);
    // Both axes have the same scale, so this diagonal is where output equals input.
    p.line({graph.x, graph.bottom()}, {graph.right(), graph.y}, cGrid);
    p.down(graph, at(band.law.threshold, 0).X, cBorder);

    std::array<PointF, static_cast<std::size_t>((kCeilingDb - BandMeter::kFloor) / kCurveStepDb) + 1> points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float input = BandMeter::kFloor + kCurveStepDb * static_cast<float>(i);
        points[i] = at(input, band.law.gainAt(input));
    }
    p.polyline(points, band.on ? cAccent : cTrack, 2);

    if (band.hasSignal()) {
        // Uses the measured change, not the law's, so the dot can lie off the curve.
        const PointF now = at(band.meter.level, band.meter.change);
        p.oval(around({now.X, now.Y}, 3.5f), cText);
    }
}

/// A meter's track, with its name and reading above it.
void meterTrack(Painter& p, const Box& track, const wchar_t* name, const std::string& reading) {
    p.text(name, {track.x, track.y - 20, 100, 18}, {13, cTextDim});
    p.text(reading, {track.right() - 80, track.y - 20, 80, 18}, {13, cText, Align::Right});
    p.fill(track, cTrack);
}

void levelMeter(Painter& p, const Box& track, const Band& band) {
    meterTrack(p, track, L"Level", band.hasSignal() ? engine::printed("%.0f dB", band.meter.level) : "");
    if (band.on) p.fill(leftPart(track, placeOfLevel(band.meter.level)), cMeter);
    p.fill({track.x + track.w * placeOfLevel(band.law.threshold) - 1, track.y - 4, 2, 15}, cAccent);
}

/// Reduction grows to the left of the middle, lift to the right.
void changeMeter(Painter& p, const Box& track, const Band& band) {
    meterTrack(p, track, L"Change", band.on ? band.meter.changeText() : "");
    const float middle = track.centre().x;
    // Signed, and limited to half the track. On a track 198 wide, a change of -12 dB gives -49.5,
    // so the bar starts that far left of the middle and ends there.
    const float reach = track.w / 2 * std::clamp(band.meter.change / BandMeter::kFullChange, -1.0f, 1.0f);
    if (band.on) p.fill({middle + std::min(reach, 0.0f), track.y, std::abs(reach), track.h}, cAccent);
    p.down(track.grown(4), middle, cBorder);
}

void bandPanel(Painter& p, int index, const std::wstring& range, bool on) {
    const BandRow& row = kBandRows[static_cast<std::size_t>(index)];
    const Mirror& mirror = p.mirror;
    const engine::Compressor& unit = p.view.instrument.effects.compressor;
    const Band band{.law = {.threshold = mirror.real(row.threshold),
                            .ratio = mirror.real(row.ratio),
                            .knee = mirror.real(Param::CompKnee),
                            .upward = mirror.real(row.upward)},
                    .makeup = mirror.real(row.gain),
                    .meter = {unit, index},
                    .on = on};

    const Box box = Layout::bandGraph(index);
    p.fill(box, cDisplay);
    p.text(row.name, {box.x + 10, box.y + 6, 50, 20}, {15, cText, Align::Left, kBold});
    p.text(range, {box.x + 58, box.y + 6, 200, 20}, {13, cTextDim});
    // Relies on the three Solo buttons standing in a row in the enumeration, low to high.
    p.button(Button::SoloLow + index, L"Solo", {.lit = unit.solo == index});
    transferGraph(p, {box.x + 10, box.y + 30, 104, 102}, band);
    levelMeter(p, {box.x + 132, box.y + 60, 198, 7}, band);
    changeMeter(p, {box.x + 132, box.y + 104, 198, 7}, band);
}

} // namespace

void compressor(Painter& p) {
    p.overlay();
    p.button(Button::CompressorStyles, L"Presets");
    bands(p, Layout::pageBands);

    const bool on = p.mirror.fxLit(engine::Effect::Compressor);
    p.text(on ? L"Holds back loud lows, mids and highs separately. Drag the two orange borders to choose where the "
                L"bands meet."
              : L"The compressor is off. Raise Mix or pick a preset.",
           {Layout::plate.x + 124, p.box(Button::CompressorStyles).y, 780, 28}, {14, on ? cTextDim : cAccent});

    // Neighbouring bands share these texts, so the ranges above the graphs always meet.
    const std::wstring low = p.mirror.text(Param::CompLowCrossover), high = p.mirror.text(Param::CompHighCrossover);
    bandPanel(p, 0, L"below " + low, on);
    bandPanel(p, 1, low + L" to " + high, on);
    bandPanel(p, 2, L"above " + high, on);
}

} // namespace editor::painting
