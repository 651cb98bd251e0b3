/*
 * Paints the preset browser from the BrowserList that the view holds. The overlay goes down first,
 * then the filter row, the action buttons, three columns of tags and the visible part of the
 * results. The list supplies the filter masks, the facet counts and the rows, so this code filters
 * nothing itself.
 */
#include "editor/library/PresetLibrary.h"
#include "editor/paint/Lists.h"
#include "editor/paint/Pages.h"

namespace editor::painting {
namespace {

constexpr std::array<Labelled, 6> kActions{{
    {Button::SharePreset, L"Share this preset"},
    {Button::ShareCategory, L"Share a category"},
    {Button::CopyText, L"Copy as text"},
    {Button::PasteText, L"Paste text"},
    {Button::AddFromFile, L"Add from a file"},
    {Button::OpenFolder, L"Open the folder"},
}};

// One index ties everything together: name i sits in box(i), is lit by tagBit(i) of the filter
// mask and shows count i. Reordering the names alone would mislabel the filters.
struct TagColumn {
    const char* heading;
    std::span<const char* const> names;
    Box (*box)(int);
};

constexpr TagColumn kRoleColumn{"ROLE", engine::kCategories, roleTagBox};
constexpr TagColumn kStyleColumn{"STYLE", engine::kStyles, styleTagBox};
constexpr TagColumn kLikeColumn{"SOUNDS LIKE", engine::kLikes, likeTagBox};

void heading(Easel& easel, std::string_view words, float x) {
    easel.text(words, {x, 142, 200, 18}, {12, cTextDim, Align::Left, kBold});
}

void filterRow(Painter& p, const BrowserList& list) {
    p.drop(Button::Collection, list.collectionTitle(list.category));
    p.text(L"Search", {230, 100, 58, 28}, {13, cTextDim});
    p.drop(Button::PlayedOrSequences, nameIn(kSequenceChoices, list.filter.sequences));
    favouritesButton(p, Button::FavouritePresets, list.filter.favouritesOnly, {22, 14.5f}, 7);
    p.button(Button::ShowAll, L"Show all", {.enabled = list.narrowed()});
}

/// A tag that would let nothing through looks disabled.
void tag(Easel& easel, const Box& box, std::string_view label, bool lit, int count) {
    // Being lit wins over an empty count, so a chosen tag that matches nothing still looks chosen
    // and can be seen to be the cause.
    if (lit) easel.fill(box, cAccent);
    easel.text(label, {box.x + 6, box.y, box.w - 40, box.h}, {13, lit ? cOnAccent : count > 0 ? cText : cTextOff});
    easel.text(std::to_wstring(count), {box.right() - 40, box.y, 34, box.h},
               {11, lit ? cOnAccent : cTextDim, Align::Right});
}

// `counts` needs at least as many entries as the column has names, since it is indexed without a
// check.
void tagColumn(Easel& easel, const TagColumn& column, std::uint32_t litMask, std::span<const int> counts) {
    heading(easel, column.heading, column.box(0).x);
    for (std::size_t i = 0; i < column.names.size(); ++i)
        tag(easel, column.box(static_cast<int>(i)), column.names[i], (litMask & engine::tagBit(i)) != 0, counts[i]);
}

/// "Bass sequence", "Pad · My presets".
std::string descriptionOf(const BrowserList::Row& row, const BrowserList& list) {
    // The role may be missing, so the next word depends on what is already there: a sequence
    // without a role reads "Sequence", with a capital.
    std::string words = row.tags.role == engine::Category::None ? "" : nameIn(engine::kCategories, row.tags.role);
    if (row.tags.sequence) words += words.empty() ? "Sequence" : " sequence";
    // Rows from the categories before the user's own get no category name.
    if (row.category >= BrowserList::kFirstOwnCategory)
        words += (words.empty() ? "" : " · ") + nameIn(list.categories, row.category);
    return words;
}

void results(Easel& easel, const BrowserList& list) {
    const int entries = list.count();
    easel.fill(kPresetList.box, cDisplay);
    heading(easel, counted(entries, "preset"), kPresetList.box.x);
    for (int place = list.topRow; place < std::min(entries, list.topRow + kPresetList.lines); ++place) {
        const BrowserList::Row& row = list.at(place);
        const Box line = kPresetList.line(place - list.topRow);
        listLine(easel, line, {line.x + 12, line.y + 11.5f}, place == list.currentRow, row.isFav);
        easel.name(row.name, {line.x + 26, line.y, 250, line.h}, {13, cText});
        easel.name(descriptionOf(row, list), {line.x + 270, line.y, 168, line.h}, {11, cTextDim, Align::Right});
    }
    // Called with an empty list too, when the loop above has drawn nothing.
    listEnds(easel, kPresetList, entries, list.topRow,
             L"Nothing matches. Click a lit tag to let more through, or Show all.");
}

} // namespace

void browserPage(Painter& p) {
    const BrowserList& list = p.view.presets.browser.list();
    p.overlay();
    filterRow(p, list);
    p.buttons(kActions);
    tagColumn(p, kRoleColumn, list.filter.roles, list.facetCounts.roles);
    tagColumn(p, kStyleColumn, list.filter.styles, list.facetCounts.styles);
    tagColumn(p, kLikeColumn, list.filter.likes, list.facetCounts.likes);
    results(p, list);
}

} // namespace editor::painting
