/*
 * Builds popup menus in which the id of an entry carries its meaning, and turns the id that comes
 * back into a change. The settings menu splits ids into small command numbers and, from 10
 * upwards, ranges whose offset is the value picked. Parameters go through the edits, while skin,
 * window size and host options go to their own owners. The compressor styles have a separate popup
 * with ids of their own.
 */
#include "editor/pages/SettingsMenu.h"

#include "editor/HintTables.h"
#include "editor/Preferences.h"
#include "editor/library/Folders.h"
#include "editor/paint/Skin.h"
#include "engine/effects/CompStyles.h"
#include "engine/params/ParamValue.h"
#include "engine/sound/Instrument.h"
#include "platform/Services.h"
#include "platform/WideText.h"

namespace editor {
namespace {

// Commands have to stay below kFirstSkinId, because settings() sends everything from there on to
// pickFromList. They now run from 1 to 7.
enum CommandId : std::uint8_t { kMulticore = 1, kShowHints, kOpenFolder, kAbout, kResetOrder, kMapKnobs, kTempo };

// The entries of the lists carry their value in their id.
constexpr int kFirstSkinId = 10;
// Skins are numbered from 10 and must end before this id, which leaves room for 70 of them.
constexpr int kFirstModWheelId = 80;
// Sizes run from 100 to 200 and have to stay below the bend ranges.
constexpr int kSmallestSizeId = 100;  ///< the percentage itself
// An octave is 512 and the widest range 524. The controller ids have to begin above that, and the
// host's own above those.
constexpr int kBendRangeBaseId = 500; ///< plus the semitones

// Belongs to the popup in styles(), so it does not clash with the size of 100 %.
constexpr int kResetCompressorId = 100;

MenuItem lookMenu() {
    MenuItem menu = submenu(L"Look", {});
    // The id is the skin's position in the table plus 10, which pickFromList takes off again.
    for (int skin = 0; const Skin& row : kSkins) {
        menu.children.push_back({kFirstSkinId + skin, row.name, skin == preferences::skin()});
        ++skin;
    }
    return menu;
}

MenuItem sizeMenu() {
    MenuItem menu = submenu(L"Window size", {});
    // The current scale is read back as the size of 100 units: a result of 150 ticks the entry for
    // 150 %.
    for (const int percent : {100, 125, 150, 175, 200})
        menu.children.push_back({percent, std::to_wstring(percent) + L" %", percent == px(100.0f)});
    return menu;
}

MenuItem bendRangeMenu(int current) {
    MenuItem menu = submenu(L"Pitch bend range", {});
    // A current range that is not offered here, such as 6, leaves every entry without a tick.
    for (const int range : {1, 2, 3, 4, 5, 7, 12, 24})
        menu.children.push_back({kBendRangeBaseId + range,
                                 std::to_wstring(range) + (range == 1 ? L" semitone" : L" semitones"),
                                 range == current});
    return menu;
}

MenuItem modWheelMenu(engine::ModWheelTarget target) {
    // Each target that is not the filter is shown as vibrato, so one of the two entries is always
    // ticked.
    const bool filter = target == engine::ModWheelTarget::Cutoff;
    return submenu(L"Mod wheel",
                   {{kFirstModWheelId, L"Opens the filter", filter}, {kFirstModWheelId + 1, L"Adds vibrato", !filter}});
}

} // namespace

std::vector<MenuItem> SettingsMenu::entries() const {
    const engine::Instrument& sound = context.instrument;
    std::vector<MenuItem> items;
    // The host's entries and the tempo are offered only when the program runs on its own.
    if (context.host.standalone()) {
        context.host.appMenu(items);
        items.push_back({kTempo, L"Tempo: " + tempo.text() + L" BPM..."});
        items.push_back(menuSeparator());
    }
    // The reset is greyed out while there is nothing to reset.
    const bool orderIsDefault = sound.effects.order.load() == engine::kFxDefault;
    items.insert(items.end(), {lookMenu(),
                               sizeMenu(),
                               controller.controllerMenu(),
                               {kMapKnobs, L"Map controller knobs", sound.mapKnobs},
                               bendRangeMenu(sound.choice(Param::PitchBendRange)),
                               modWheelMenu(sound.choice<engine::ModWheelTarget>(Param::ModWheelTarget)),
                               {kMulticore, L"Multicore", sound.multicore()},
                               {kShowHints, L"Show hints", context.status.hints()},
                               menuSeparator(),
                               {.id = kResetOrder, .text = L"Reset effects order", .disabled = orderIsDefault},
                               {kOpenFolder, L"Open preset folder"},
                               {kAbout, L"About Veltrinox"}});
    return items;
}

void SettingsMenu::settings() {
    const int id = context.dialogs.popup(entries(), navigation.box(Button::Settings));
    if (id >= kFirstSkinId)
        pickFromList(id);
    else
        pickCommand(id);
    context.surface.show();
}

// Each test checks only a lower bound, so the ranges must be tried from the highest base down. An
// id of 512 passes the host's and controllers' tests by and is taken as 12 semitones; with the
// sizes tested first it would become a window size.
void SettingsMenu::pickFromList(int id) {
    if (id >= PanelHost::kFirstAppMenuId) {
        context.dialogs.modal([&] { context.host.appPick(id); });
    } else if (id >= ControllerPage::kFirstMenuId) {
        controller.pickController(id);
    } else if (id >= kBendRangeBaseId) {
        context.edits.once(Param::PitchBendRange, engine::optionNorm(Param::PitchBendRange, id - kBendRangeBaseId));
    } else if (id >= kSmallestSizeId) {
        context.surface.resize(id);
    } else if (id >= kFirstModWheelId) {
        context.edits.once(Param::ModWheelTarget, engine::optionNorm(Param::ModWheelTarget, id - kFirstModWheelId));
    } else if (id < kFirstSkinId + preferences::kNumSkins) {
        // Ids between the last skin and the mod wheel's entries do nothing.
        preferences::setSkin(id - kFirstSkinId);
    }
}

void SettingsMenu::pickCommand(int id) {
    switch (id) {
    case kMulticore:
        context.host.setMulticore(!context.instrument.multicore());
        context.host.stateChanged();
        break;
    case kShowHints: context.status.toggleHints(); break;
    case kOpenFolder: platform::reveal(presetFolder()); break;
    case kAbout: context.dialogs.message(kAboutText); break;
    case kResetOrder:
        // The snapshot has to be taken before the order changes, so that an undo brings the old
        // order back.
        context.edits.snapshot();
        context.instrument.setFxOrder(engine::kFxDefault);
        navigation.reorder();
        context.host.stateChanged();
        break;
    case kMapKnobs: controller.mapKnobs(!context.instrument.mapKnobs); break;
    case kTempo: tempo.askTempo(navigation.box(Button::Settings)); break;
    // An id below 10 that names no command ends here without a change.
    default: break;
    }
}

// Style ids count from 1 in table order and the reset has id 100, so the table can hold at most 99
// styles.
void styles(Context context, const Box& under) {
    std::vector<MenuItem> items;
    items.reserve(engine::kCompStyles.size());
    for (int id = 1; const engine::CompStyle& style : engine::kCompStyles)
        items.push_back({id++, platform::wideText(style.name)});
    items.insert(items.end(), {menuSeparator(), {kResetCompressorId, L"Reset compressor"}});

    const int id = context.dialogs.popup(items, under);
    // Nothing was picked, so no undo step is made.
    if (id <= 0) return;
    const auto row = static_cast<std::size_t>(id - 1);
    // One snapshot before the loop and bare edits inside it make the whole set a single undo step.
    context.edits.snapshot();
    // Relies on the compressor's parameters lying next to each other and on each style listing its
    // values in that same order.
    for (std::size_t i = 0; i < engine::kCompParamCount; ++i) {
        const Param param = engine::kAllParams[static_cast<std::size_t>(engine::kFirstCompParam) + i];
        // Id 3 is row 2 of the table. The reset gives row 99, which lies past its end, and so
        // every parameter gets its default.
        context.edits.bare(param, row < engine::kCompStyles.size()
                                      ? engine::toNorm(param, engine::kCompStyles[row].values[i])
                                      : engine::defaultNorm(param));
    }
    context.host.stateChanged();
}

} // namespace editor
