/*
 * Builds the popup menus for the phrase settings, the flair and the filters, and writes the pick
 * straight into the setting passed in. Most menus are a list of Options shown by choose(); styles
 * have a menu of their own, because one pick there can set two filters. The choosers answer false
 * when nothing was picked and then leave the settings alone. Nothing is published here, so the
 * caller has to pass the change on.
 */
#include "editor/pages/PhraseMenus.h"

#include "engine/phrases/ChopScales.h"
#include "engine/phrases/ChopTable.h"
#include "platform/WideText.h"

#include <span>

namespace editor {
namespace {

using engine::ChopSettings;
using platform::wideText;

// `text` is what the menu shows and `value` what the setting stores; the place in the list decides
// neither.
struct Option {
    std::string text;
    int value;
    bool setApart = false; ///< a separator follows
};
using Options = std::vector<Option>;

const Options kOctaves{{"-2", -2}, {"-1", -1}, {"0", 0}, {"+1", 1}, {"+2", 2}};
const Options kSwings{{"As written", ChopSettings::kWrittenSwing},
                      {"Straight", 0},
                      {"20 %", 20},
                      {"40 %", 40},
                      {"60 %", 60},
                      {"80 %", 80},
                      {"100 %", 100}};
// The values are numbers of bars, with 0 for never.
const Options kEvery{{"Never", 0}, {"Every bar", 1}, {"Every 2 bars", 2}, {"Every 4 bars", 4}, {"Every 8 bars", 8}};
// Lengths count sixteenths of a bar: a quarter of a bar is 4 and a whole one 16.
const Options kLens{{"An eighth of a bar", 2}, {"A quarter of a bar", 4}, {"Half a bar", 8}, {"A whole bar", 16}};
const Options kAmounts{{"0 %", 0}, {"10 %", 10}, {"25 %", 25}, {"50 %", 50}, {"75 %", 75}, {"100 %", 100}};

// In the order of the setting's values.
constexpr std::array kSpeeds{"Half speed", "As written", "Double speed"};
constexpr std::array kFeels{"Tight: exactly as written", "Loose: a little human timing and loudness"};
constexpr std::array kHolds{"Off: letting go stops it", "On: it plays on until the next key"};
constexpr std::array kPlaces{"At the start of the bar", "In the middle", "At the end of the bar"};

/// The names count on from the last of the `options` before them, or from 0.
Options counted(std::span<const char* const> names, Options options = {}) {
    // An entry with the value -1 in front gives the first name 0, the next 1 and so on. The names
    // must therefore stand in the order of the setting's values.
    for (const char* name : names) options.push_back({name, options.empty() ? 0 : options.back().value + 1});
    return options;
}

template <class Setting> bool choose(Dialogs& dialogs, const Box& under, const Options& options, Setting& setting) {
    std::vector<MenuItem> menu;
    int id = 0;
    for (const Option& option : options) {
        // Ids count the options and not the menu's lines, so a separator takes none: id 3 is
        // options[2] even with a separator before it. When the setting holds a value that is not
        // on offer, such as a swing of 30, no entry is ticked.
        menu.push_back({++id, wideText(option.text), option.value == static_cast<int>(setting)});
        if (option.setApart) menu.push_back(menuSeparator());
    }
    const int picked = dialogs.popup(menu, under);
    if (picked <= 0) return false;
    setting = static_cast<Setting>(options[static_cast<std::size_t>(picked - 1)].value);
    // Picking the entry that was already ticked also counts as a choice.
    return true;
}

// A style's id packs its genre and its number within that genre. Genre 2, style 3 is 100 + 20 * 2
// + 3 = 143, and chooseStyle() gets them back from 43 / 20 and 43 % 20. A genre with more than 20
// styles would run into the ids of the next one.
constexpr int kAllStylesId = 1, kFirstStyleId = 100, kIdsPerGenre = 20;

std::vector<MenuItem> stylesOf(int genre, const ChopSettings& chops) {
    const auto row = static_cast<std::size_t>(genre);
    std::vector<MenuItem> styles(static_cast<std::size_t>(engine::kChopSubCount[row]));
    for (int style = 0; MenuItem & entry : styles) {
        // Style numbers begin again at 0 in every genre, so the tick needs the genre to match as
        // well.
        entry = {kFirstStyleId + kIdsPerGenre * genre + style,
                 wideText(engine::kChopSubNames[row][static_cast<std::size_t>(style)]),
                 genre == chops.genreFilter && style == chops.styleFilter};
        ++style;
    }
    return styles;
}

/// The chosen genre's styles, or a submenu for each genre.
std::vector<MenuItem> styleMenu(const ChopSettings& chops) {
    std::vector<MenuItem> menu{{kAllStylesId, L"All styles", chops.styleFilter == ChopSettings::kAny}};
    if (chops.genreFilter != ChopSettings::kAny) {
        std::ranges::move(stylesOf(chops.genreFilter, chops), std::back_inserter(menu));
        return menu;
    }
    // The names must be in the order of the genre numbers, since the counter alone ties a name to
    // its styles.
    for (int genre = 0; const char* name : engine::kChopGenreNames)
        menu.push_back(submenu(wideText(name), stylesOf(genre++, chops)));
    return menu;
}

bool chooseStyle(Dialogs& dialogs, const Box& under, ChopSettings& chops) {
    const int id = dialogs.popup(styleMenu(chops), under);
    // "All styles" leaves the genre filter as it is, while a single style also sets its genre, as
    // it may come from the submenu of a genre that was not chosen before.
    if (id == kAllStylesId) chops.styleFilter = ChopSettings::kAny;
    if (id >= kFirstStyleId) {
        chops.genreFilter = (id - kFirstStyleId) / kIdsPerGenre;
        chops.styleFilter = (id - kFirstStyleId) % kIdsPerGenre;
    }
    return id > 0;
}

} // namespace

bool chooseSetting(Dialogs& dialogs, PhraseSetting setting, const Box& under, ChopSettings& chops) {
    const Option heldKeys{"The keys you hold", ChopSettings::kHeldKey, true};
    const Option written{"As written (a held chord picks major or minor)", ChopSettings::kWrittenScale, true};
    switch (setting) {
    case PhraseSetting::Key: return choose(dialogs, under, counted(kKeyNames, {heldKeys}), chops.key);
    case PhraseSetting::Scale: return choose(dialogs, under, counted(engine::kChopScaleNames, {written}), chops.scale);
    case PhraseSetting::Octave: return choose(dialogs, under, kOctaves, chops.octave);
    case PhraseSetting::Speed: return choose(dialogs, under, counted(kSpeeds), chops.speed);
    case PhraseSetting::Swing: return choose(dialogs, under, kSwings, chops.swing);
    case PhraseSetting::Feel: return choose(dialogs, under, counted(kFeels), chops.feel);
    case PhraseSetting::Hold: return choose(dialogs, under, counted(kHolds), chops.hold);
    }
    // Reached only by a value outside the enumeration; it counts as nothing chosen.
    return false;
}

bool chooseFlair(Dialogs& dialogs, FlairColumn column, const Box& under, engine::FlairPart& part) {
    switch (column) {
    case FlairColumn::Often: return choose(dialogs, under, kEvery, part.often);
    case FlairColumn::Length: return choose(dialogs, under, kLens, part.length);
    case FlairColumn::Where: return choose(dialogs, under, counted(kPlaces), part.where);
    case FlairColumn::Amount: return choose(dialogs, under, kAmounts, part.amount);
    }
    return false;
}

bool chooseFilter(Dialogs& dialogs, Button button, const Box& under, ChopSettings& chops) {
    constexpr int kAny = ChopSettings::kAny;
    if (button == Button::StyleFilter) return chooseStyle(dialogs, under, chops);
    if (button == Button::RoleFilter)
        return choose(dialogs, under, counted(engine::kChopRoleNames, {{"All roles", kAny}}), chops.roleFilter);
    // Any button other than the style and role filters opens the genre menu.
    if (!choose(dialogs, under, counted(engine::kChopGenreNames, {{"All genres", kAny}}), chops.genreFilter))
        return false;
    // A style number means something else in another genre, so the old one cannot be kept. Picking
    // the same genre again clears it too.
    chops.styleFilter = kAny;
    return true;
}

} // namespace editor
