/*
 * Paints what scrolling lists share: the highlight and star of a line, the scroll bar or the text
 * for an empty list, the favourites button and a counted noun. Nothing is kept between calls, so
 * the caller passes in the state to show.
 */
#include "editor/paint/Lists.h"

namespace editor::painting {

void listLine(Easel& easel, const Box& line, Point starAt, bool chosen, bool favourite) {
    if (chosen) {
        easel.fill(line, cButtonHot);
        easel.outline({line.x, line.y, line.w, line.h - 1}, cAccent, 1.2f);
    }
    star(easel, starAt, 6.5f, favourite, favourite ? cAccent : cTextOff);
}

void listEnds(Easel& easel, const ListLayout& list, int entries, int first, const wchar_t* whenEmpty) {
    if (entries == 0)
        easel.text(whenEmpty, {list.box.x, list.box.y + 40, list.box.w, 40}, {13, cTextDim, Align::Centre});
    // Past this return there are more entries than lines, so the divisor below is at least 1. With
    // 100 entries on 10 lines the thumb is a tenth of the track, and a `first` of 45 puts it
    // halfway.
    if (entries <= list.lines) return;

    const Box track = list.scrollBar();
    const float thumb = track.h * static_cast<float>(list.lines) / static_cast<float>(entries);
    const float scrolled = static_cast<float>(first) / static_cast<float>(entries - list.lines);
    easel.fill(track, cTrack);
    easel.fill({track.x, track.y + (track.h - thumb) * std::min(scrolled, 1.0f), track.w, thumb}, cTextDim);
}

void favouritesButton(Painter& p, Button id, bool lit, Point starAt, float starRadius) {
    p.button(id, L"    Favourites", {.lit = lit});
    star(p, {p.box(id).x + starAt.x, p.box(id).y + starAt.y}, starRadius, true, lit ? cOnAccent : cAccent);
}

std::string counted(int count, const std::string& noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

} // namespace editor::painting
