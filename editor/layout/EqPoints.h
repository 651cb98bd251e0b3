// The six points of the equalizer's graph, and the compressor's two split lines: what is placed by its own value.
#pragma once

#include "editor/layout/Layout.h"

namespace editor {

class Mirror;

struct EqPoint {
    Param frequency;
    std::optional<Param> gain;
    std::optional<Param> width;
    const wchar_t* name;
};

inline constexpr int kNumEqPoints = 6;

inline constexpr std::array<EqPoint, kNumEqPoints> kEqPoints{{
    {Param::EqLowCut, {}, {}, L"Low cut"},
    {Param::EqLowShelf, Param::EqLowGain, {}, L"Low shelf"},
    {Param::EqBell1, Param::EqBell1Gain, Param::EqBell1Width, L"Bell 1"},
    {Param::EqBell2, Param::EqBell2Gain, Param::EqBell2Width, L"Bell 2"},
    {Param::EqHighShelf, Param::EqHighGain, {}, L"High shelf"},
    {Param::EqHighCut, {}, {}, L"High cut"},
}};

constexpr const EqPoint& eqPointRow(int point) {
    return kEqPoints[static_cast<std::size_t>(point)];
}

/// The height of a gain on the graph. The full 18 dB stop 10 units short of the edge, and more may go a fifth further.
float gainY(float decibels);
float gainAtY(float y);

/// Where a point is drawn. It stays clear of the graph's sides, so that a cut at its end can still be grabbed.
float pointX(int point, const Mirror& mirror);
float pointY(int point, const Mirror& mirror);

/// The x of a crossover's line in its control's box.
float splitX(const Ctl& splitter, const Mirror& mirror);

} // namespace editor
