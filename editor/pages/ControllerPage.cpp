/*
 * Offers the choice of a MIDI controller and lets the user teach its knobs and buttons. The
 * mapping in controls::state() is shared by all editors, so a lesson started in one is visible to
 * the others, and gTeacher remembers whose it is. A click sets the learn target, a controller
 * number arrives in the mapping, and poll joins the two. It has to be called regularly, as it also
 * times the flash of a moved knob.
 */
#include "editor/pages/ControllerPage.h"

#include "controls/Controls.h"
#include "engine/sound/Instrument.h"
#include "platform/Services.h"
#include "platform/WideText.h"

namespace editor {
namespace {

using platform::wideText;

constexpr int kAutomaticId = ControllerPage::kFirstMenuId;
constexpr int kStandardNumbersId = 2992;
constexpr int kShowPageId = 2993;
// Models count up from here in table order, so this has to stay the highest range of ids in the
// menu.
constexpr int kFirstModelId = 3000;

constexpr unsigned kFlashMilliseconds = 700;

/// The editor that set the learn target last. Only compared, and only on the user-interface thread.
const ControllerPage* gTeacher = nullptr;

/// One submenu for each run of models from the same maker.
void addModels(std::vector<MenuItem>& items, int mode) {
    for (int id = kFirstModelId; const engine::ControllerModel& model : engine::kControllers) {
        const std::wstring maker = wideText(model.maker);
        // Needs at least one item in the list already. Models of one maker must be neighbours in
        // the table, or the maker gets a second submenu. The ids run on across makers: if the
        // first has three models, the second starts at 3003.
        if (items.back().text != maker) items.push_back(submenu(maker, {}));
        const bool chosen = engine::layoutId(model) == mode;
        items.back().children.push_back({id++, wideText(model.model), chosen});
        items.back().checked |= chosen;
    }
}

bool completeLesson(controls::State& mapping) {
    const int cc = mapping.learnedCC, target = mapping.learnTarget;
    if (cc == engine::kNoCC || target == controls::kNoTarget) return false;
    // Knobs and buttons share one number range: targets below kButtonTarget are knobs, and
    // kButtonTarget + 2 is button 2.
    if (target < controls::kButtonTarget)
        controls::number(target, cc);
    else
        controls::button(target - controls::kButtonTarget, cc);
    // Both are cleared, so that the next poll does not assign the same number again.
    mapping.learnTarget = controls::kNoTarget;
    mapping.learnedCC = engine::kNoCC;
    return true;
}

} // namespace

ControllerPage::ControllerPage(Context base, Navigation& pages) : context(base), navigation(pages) {
    controls::refresh(context.host.insideFL());
}

MenuItem ControllerPage::controllerMenu() const {
    controls::refresh(context.host.insideFL());
    const int mode = controls::state().mode;

    MenuItem automatic{kAutomaticId, L"Automatic", mode == controls::kAutomatic};
    if (automatic.checked) automatic.text += L" (" + wideText(controls::name(controls::state())) + L")";
    std::vector<MenuItem> items{automatic, menuSeparator()};
    addModels(items, mode);
    items.push_back(menuSeparator());
    items.push_back({kStandardNumbersId, L"Any other: standard MIDI numbers", mode == controls::kStandardNumbers});
    items.push_back({kShowPageId, L"Show what each knob does..."});
    return submenu(L"MIDI controller", std::move(items));
}

void ControllerPage::pickController(int id) {
    if (id == kAutomaticId) controls::choose(controls::kAutomatic);
    if (id == kStandardNumbersId) controls::choose(controls::kStandardNumbers);
    if (id == kShowPageId) navigation.open(EditorPage::Controller);
    // One comparison covers both ends: an id below 3000 turns negative and, as an unsigned number,
    // becomes far larger than the table. So 3002 is row 2, and 2992 is no row.
    if (const auto row = static_cast<std::size_t>(id - kFirstModelId); row < engine::kControllers.size())
        controls::choose(engine::layoutId(engine::kControllers[row]));
    // Any choice ends a running lesson, so that a target picked under the former layout is not
    // assigned in the new one.
    controls::state().learnTarget = controls::kNoTarget;
    context.surface.repaint();
}

void ControllerPage::mapKnobs(bool on) {
    context.instrument.mapKnobs = on;
    controls::state().learnTarget = controls::kNoTarget;
    context.host.stateChanged();
    if (on) {
        context.status.clear();
        if (navigation.page() != EditorPage::Controller) navigation.open(EditorPage::Controller);
    } else {
        context.status.say(L"Your controller's knobs no longer change Veltrinox in this project.");
    }
    context.surface.repaint();
}

/// True when the target was waiting and now no longer is.
bool ControllerPage::toggleTarget(int target) {
    controls::State& mapping = controls::state();
    // Forgets a number heard earlier, which would otherwise complete the new lesson at the next
    // poll before the user touches anything.
    mapping.learnedCC = engine::kNoCC;
    const bool wasWaiting = mapping.learnTarget == target;
    mapping.learnTarget = wasWaiting ? controls::kNoTarget : target;
    gTeacher = this;
    context.surface.repaint();
    return wasWaiting;
}

void ControllerPage::teachKnob(std::optional<int> knob) {
    // Without a knob this always ends the lesson: kNoTarget either replaces the target or is
    // already there and stays.
    toggleTarget(knob.value_or(controls::kNoTarget));
}

void ControllerPage::teachButton(int button) {
    // A second press on a waiting button also removes its assignment, whereas a second click on a
    // knob merely stops waiting.
    if (toggleTarget(controls::kButtonTarget + button)) controls::button(button, engine::kNoCC);
}

void ControllerPage::knobMenu(int knob, Point at) {
    if (context.dialogs.popupAt({{1, L"Back to the factory number"}}, at) != 0) controls::number(knob, engine::kNoCC);
}

void ControllerPage::endOwnTeach() {
    // Another editor may have started a lesson since, and this one must not cancel it.
    if (gTeacher != this) return;
    gTeacher = nullptr;
    controls::state().learnTarget = controls::kNoTarget;
}

bool ControllerPage::poll() {
    controls::State& mapping = controls::state();
    bool changed = completeLesson(mapping);
    // Reading and resetting in one step means that a number arriving in between is not lost. It is
    // taken even while knob mapping is off, so it does not wait there to be learned later.
    const int unmapped = mapping.unmappedCC.exchange(engine::kNoCC);
    if (unmapped != engine::kNoCC && context.instrument.mapKnobs) changed |= controls::learn(unmapped);
    // The call stands on the right of |=, so it runs even if something has changed already, and
    // the flash keeps its time.
    changed |= followMoves();
    return changed;
}

bool ControllerPage::followMoves() {
    if (const int moves = controls::state().moveCount; moves != knobMoves) {
        knobMoves = moves;
        flashSince = platform::ticks();
        return true;
    }
    // Answers true once when a flash starts and once when it ends. With a move seen at 0 ms, a
    // poll at 700 is still false, one at 701 is true, and later ones are false because the start
    // time is gone.
    if (!flashSince || static_cast<unsigned>(platform::ticksSince(*flashSince)) <= kFlashMilliseconds) return false;
    flashSince.reset();
    return true;
}

} // namespace editor
