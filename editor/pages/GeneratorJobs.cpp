/*
 * Turns a button press into a Job, runs it on a thread and brings the new sound back. make() packs
 * the settings and the saved sound, run() works on them with a private instrument, and made() must
 * be polled until it finds `done` set and loads the bytes. A non-null `making` is the busy mark:
 * it stands from the press until made() has collected the result, so a finished job still blocks
 * the next one until then.
 */
#include "editor/pages/GeneratorJobs.h"

#include "editor/pages/ClockSeed.h"
#include "engine/generator/GuessRole.h"
#include "engine/sound/Instrument.h"
#include "platform/WideText.h"

#include <atomic>
#include <thread>

namespace editor {
namespace {

/// All that a job knows, taken at the press.
struct Job {
    Button button;
    engine::Category kind;
    engine::Character character;
    bool sequence;
    std::uint32_t seed;
    engine::Bytes sound;
};

// The turn-into buttons stand for the targets in their order.
static_assert(Button::IntoDrone - Button::IntoBass + 1 == static_cast<int>(engine::kRoles.size()) &&
              Button::IntoDrone - Button::IntoBass == static_cast<int>(engine::TurnTarget::Drone));

// Buttons are names, not options: the switch below acts on the few it knows and lets the others pass.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wswitch-enum"
engine::Bytes run(const Job& job) {
    const auto instrument = std::make_unique<engine::Instrument>();
    instrument->load(job.sound);
    // Whatever is not named here counts as a turn-into button, with its distance from IntoBass as
    // the target: IntoBass gives 0. No other button may be passed to make().
    switch (job.button) {
    case Button::NewSound: breed(*instrument, job.kind, job.sequence, job.character, job.seed); break;
    case Button::Vary: vary(*instrument, guessRole(*instrument), job.seed); break;
    case Button::Polish: polish(*instrument, guessRole(*instrument), true); break;
    default: turnInto(*instrument, static_cast<engine::TurnTarget>(job.button - Button::IntoBass));
    }
    return instrument->save();
}
#pragma GCC diagnostic pop

template <class Option>
void choose(Dialogs& dialogs, const Box& under, std::span<const char* const> names, Option& option) {
    std::vector<std::wstring> texts;
    for (const char* name : names) texts.push_back(platform::wideText(name));
    if (const auto picked = dialogs.menuAt(under, texts, static_cast<int>(option)))
        option = static_cast<Option>(*picked);
}

} // namespace

// The thread keeps `this`, so a Making must stay at one address for as long as it lives.
struct GeneratorJobs::Making {
    explicit Making(Job job)
        : button(job.button), thread([this, job = std::move(job)] {
              // The result must be complete before the flag is set: whoever sees `done` as true
              // may read the bytes without a lock.
              result = run(job);
              done = true;
          }) {}

    Button button;
    engine::Bytes result; ///< the thread's until `done`
    std::atomic<bool> done = false;
    std::jthread thread; ///< last, so that it starts after the others exist and is joined before they go
};

GeneratorJobs::GeneratorJobs(Context base) : context(base) {}

GeneratorJobs::~GeneratorJobs() = default;

std::optional<Button> GeneratorJobs::busyButton() const {
    if (!making) return {};
    return making->button;
}

void GeneratorJobs::chooseKind(const Box& under) {
    choose(context.dialogs, under, engine::kCategories, role);
}

void GeneratorJobs::chooseCharacter(const Box& under) {
    choose(context.dialogs, under, engine::kCharacters, aim);
}

void GeneratorJobs::follow(engine::Category kind, bool played) {
    role = kind;
    forOwnNotes = played;
}

void GeneratorJobs::make(Button button) {
    if (within(button, Button::IntoBass, Button::IntoDrone))
        follow(engine::kRoleKind[static_cast<std::size_t>(button - Button::IntoBass)], true);
    if (making) return;
    // The counter keeps two seeds apart even if the clock gives the same value twice; the sum may
    // wrap.
    const std::uint32_t seed = ++jobsStarted + clockSeed();
    making = std::make_unique<Making>(Job{button, role, aim, !forOwnNotes, seed, context.instrument.save()});
}

bool GeneratorJobs::made() {
    if (!making || !making->done) return false;
    // The bytes are moved out first because reset() destroys them along with the finished thread.
    const engine::Bytes sound = std::move(making->result);
    making.reset();
    context.edits.load(sound, ModWheel::FromSound);
    context.surface.dropImprintPicture();
    return true;
}

} // namespace editor
