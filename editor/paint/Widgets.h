// The small pictures that pages are made of. None of them knows the editor's state: each is told what to show.
#pragma once

#include "editor/paint/Easel.h"

namespace editor::painting {

/// `value` is 0..1. The arc of a bipolar knob starts at the top.
void knobDraw(Easel& easel, Point centre, float radius, float value, bool bipolar, bool active);

/// The shading of a fader's thumb between two heights.
Gradient thumbShade(float top, float bottom, bool active);

/// `value` is -1..1 for a centred wheel, otherwise 0..1.
void wheelDraw(Easel& easel, const Box& box, float value, bool centred);

/// The plain face of a button, card or cell.
void face(Easel& easel, const Box& box, bool lit, bool hot);

/// Six dots that say "drag me".
void grip(Easel& easel, Point corner, bool hot);

/// The slanted wedge in front of a title: lit while its section can be heard.
void lamp(Easel& easel, Point corner, bool lit);

/// A small triangle that points down, or up for a negative height.
void arrow(Easel& easel, Point centre, float width, float height);

void star(Easel& easel, Point centre, float radius, bool filled, Tint tint);

struct CurveStyle {
    float width;
    float reach = 0.47f; ///< how far a sample of 1 lies from the middle, in box heights
    std::uint8_t washAlpha = 50;
};

/// One cycle of a wave, with a wash between it and the middle line.
void curve(Easel& easel, std::span<const float> wave, const Box& box, const CurveStyle& style);

/// The left part of a box, as a meter fills it; `share` is limited to 0..1.
Box leftPart(const Box& box, float share);

/// Appends the outline of a plate: a box whose top right corner is swept off.
void plate(GraphicsPath& path, const Box& box, float radius);
GraphicsPath sectionPlate(const Box& box);

} // namespace editor::painting
